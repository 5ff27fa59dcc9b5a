/*
 * Keeps the player's airships in three linked forms: saved records with level and fragments, equip
 * slots that hold keys, and live controllers that the battle reads. A key and level together pick
 * the table row that fills a controller. Gaining a first fragment unlocks a kind through
 * UpDFLevel, which raises the record, refreshes the controller through SetUpDF and saves. Slots
 * are saved apart from the records. While is_guide is set, the player's controllers are gone and a
 * tutorial set answers the equipped queries; the switch leaves the records alone, so the
 * controllers can be rebuilt from them.
 */
#include "state/UnlockDFManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include "battle/Player.h"
#include "battle/UnlockDF_28Controller.h"
#include "data/DataStruct.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/ReadAchievementManage.h"
#include "state/TyrrakDataManage.h"
#include "state/WriteReadDJsonData.h"
#include "ui/EquipListManager.h"

UnlockDFManager* UnlockDFManager::_instance = nullptr;

namespace {

// The table rows of the tutorial set, in slot order.
constexpr std::array<int, 7> kGuideRowIds = {15601, 15551, 15501, 15451, 15401, 15351, 15001};
constexpr int kGoldenType = 4;

bool Owned(const DFJsonDataStruct& record) {
    return record.Level > 0;
}

// A slot value or key as a number; 0 for text that is not one.
int KeyNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text: "12" gives 12, while "12a", an empty text and a
    // value too large for int give 0. A minus sign is accepted, so "-1" gives -1; callers
    // therefore test for above 0, not for nonzero.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Null when the table has no row for this key and level. IsDFMax relies on that to recognise the
// last level.
const DFDataStruct* Row(std::string_view key, int level) {
    return ReadDFData::_instance->GetData(key, level);
}

}  // namespace

UnlockDFManager::~UnlockDFManager() {
    // Only the registered manager clears the pointer, so destroying an older one leaves its
    // successor registered.
    if (_instance == this) _instance = nullptr;
}

void UnlockDFManager::created() {
    _instance = this;
}

// The loaders use WriteReadDJsonData::_instance and ReadDFData::_instance without a null check, so
// both must be set before this runs.
void UnlockDFManager::started() {
    LoadData();
    LoadEquipData();
}

void UnlockDFManager::LoadData() {
    auto& saves = *WriteReadDJsonData::_instance;
    if (const auto text = saves.LoadJsonFromFile(kSaveFile)) {
        engine::Log::info(*text);
        try {
            savejson::parseRecord(*text, dFJsonDataStructs);
        } catch (const std::exception& e) {
            // The text deciphered but did not parse as a record list. The file is set aside before
            // a later SaveData can write under the same name.
            saves.KeepUnreadable(kSaveFile, e.what());
        }
    }
    for (const auto& record : dFJsonDataStructs) SetUpDF(record.Key, record.Level);
}

void UnlockDFManager::LoadEquipData() {
    equipslot::Load(kKind, ReadDFData::_instance->DFEquipConfig, dFEquipDataStructs);
    engine::Log::info("加载导弹装备数据成功");
}

// The new object is a child of this manager's object, which is how StopShootUnlockDF and
// RestartShootUnlockDF reach it. The caller must put the result in a list; the lists hold plain
// pointers, so whoever destroys these objects must also clear the list.
UnlockDF_28Controller& UnlockDFManager::AddController(const DFDataStruct& row) {
    auto& record =
        engine().createObject("UnlockDF_28Controller", &gameObject()).addComponent<UnlockDF_28Controller>();
    record.CurrentKey = row.Key;
    record.CurrentLevel = row.Level;
    record.CurrentAttack = row.ATK;
    record.CurrentAOE = row.AOE;
    record.CurrentCD_time = row.Frequency;
    return record;
}

// Refills the kind's controller in place when there is one, so pointers already handed out stay
// valid across a level up.
void UnlockDFManager::SetUpDF(const std::string& key, int level) {
    const auto* row = Row(key, level);
    if (!row) return;
    if (auto* live = GetDFData(key)) {
        live->CurrentAttack = row->ATK;
        live->CurrentAOE = row->AOE;
        live->CurrentLevel = row->Level;
        live->CurrentCD_time = row->Frequency;
        live->CurrentKey = row->Key;
    } else if (!is_guide) {
        unlockDF_28ControllerList.push_back(&AddController(*row));
    }
    CheckAchievements();
    RefreshEquipEffect();
}

void UnlockDFManager::RefreshEquipEffect() const {
    if (EquipListManager::_instance) EquipListManager::_instance->CheckEquipEffect(1);
}

// Checks first and changes afterwards, so a refusal leaves every record as it was. With 3 spare
// fragments, -3 is accepted and leaves 0, while -4 would give -1 and is refused.
bool UnlockDFManager::AddDFFragment(const std::string& _key, int _number) {
    bool owned = false;
    bool enough = true;
    for (const auto& record : dFJsonDataStructs) {
        if (record.Key != _key) continue;
        owned = owned || record.Level > 0;
        enough = enough && record.Piece + _number >= 0;
    }
    if ((_number <= 0 && !owned) || !enough) {
        engine::Log::warning("airship " + _key + ": refused " + std::to_string(_number) + " fragments");
        return false;
    }
    bool found = false;
    bool saved = false;
    for (size_t i = 0; i < dFJsonDataStructs.size(); ++i) {
        auto& record = dFJsonDataStructs[i];
        if (record.Key != _key) continue;
        found = true;
        // A record can exist at level 0, still locked. It is treated like a new kind: adding 5
        // fragments spends 1 on the unlock and leaves 4 spare.
        if (record.Level == 0) {
            record.Piece += _number - 1;  // the first fragment is spent on the unlock
            saved = UpDFLevel(_key) || saved;
        } else {
            record.Piece += _number;
        }
    }
    if (!found) {
        // The record starts at level 0 because UpDFLevel raises it to 1. If the table has no row
        // for level 1, UpDFLevel returns false and the record stays at level 0 with its fragments.
        dFJsonDataStructs.push_back({_key, 0, _number - 1, 1});
        saved = UpDFLevel(_key);
    }
    // UpDFLevel has already saved when it succeeds; this covers plain fragment changes and a
    // failed unlock.
    if (!saved) SaveData();
    RefreshEquipEffect();
    return true;
}

bool UnlockDFManager::IsDFMax(std::string_view _key) const {
    const auto record = std::ranges::find(dFJsonDataStructs, _key, &DFJsonDataStruct::Key);
    // If the table ends at level 5, a record at 5 finds no row for 6 and is at its maximum. A key
    // without a record gives false, so UpDFLevel has to test for the record separately.
    return record != dFJsonDataStructs.end() && !Row(_key, record->Level + 1);
}

// Takes no fragments for the level; Piece is left as it is, so any price is the caller's business.
bool UnlockDFManager::UpDFLevel(const std::string& _key) {
    auto* record = GetData(_key);
    if (!record || IsDFMax(_key)) return false;
    record->Level += 1;
    // Built after the level was raised, so the event carries the new level. Each owned kind adds
    // an entry such as "12" with the value "12:3".
    std::map<std::string, std::string> labels;
    for (const auto& owned : dFJsonDataStructs)
        if (owned.Level > 0) labels.emplace(owned.Key, owned.Key + ":" + std::to_string(owned.Level));
    if (SDKFuc::instance) SDKFuc::instance->LogEvent("airshiplvup", labels);
    SetUpDF(_key, record->Level);
    SaveData();
    return true;
}

void UnlockDFManager::SetDFNoNew(std::string_view key) {
    for (auto& record : dFJsonDataStructs)
        if (record.Key == key) record.IsNew = 0;
    // Saves even when no record matched; ForceSaveJson skips the write if the file already holds
    // the same text.
    SaveData();
}

void UnlockDFManager::SaveData() {
    const std::string text = savejson::dump(dFJsonDataStructs);
    WriteReadDJsonData::_instance->ForceSaveJson(text, kSaveFile);
    engine::Log::debug("SAVE DATA:" + text);
}

std::vector<DFJsonDataStruct> UnlockDFManager::GetAllUnlockDFData() const {
    std::vector<DFJsonDataStruct> unlocked;
    std::ranges::copy_if(dFJsonDataStructs, std::back_inserter(unlocked), Owned);
    return unlocked;
}

int UnlockDFManager::UnlockedDFCount() const {
    return static_cast<int>(std::ranges::count_if(dFJsonDataStructs, Owned));
}

// The pointer goes into the vector itself. Adding a kind may move the records and GetAllSortDFData
// reorders them, so do not keep it across either call.
DFJsonDataStruct* UnlockDFManager::GetData(std::string_view key) {
    const auto record = std::ranges::find(dFJsonDataStructs, key, &DFJsonDataStruct::Key);
    return record == dFJsonDataStructs.end() ? nullptr : &*record;
}

// A record still at level 0 counts here, unlike in IsNew and HaveNew, which require an unlocked
// kind.
bool UnlockDFManager::IsGetDF(std::string_view key) const {
    return std::ranges::find(dFJsonDataStructs, key, &DFJsonDataStruct::Key) != dFJsonDataStructs.end();
}

bool UnlockDFManager::HaveNew() const {
    return std::ranges::any_of(dFJsonDataStructs, [](const DFJsonDataStruct& record) {
        return record.Level > 0 && record.IsNew == 1;
    });
}

bool UnlockDFManager::IsNew(std::string_view key) const {
    const auto record = std::ranges::find_if(
        dFJsonDataStructs, [&](const DFJsonDataStruct& r) { return r.Level > 0 && r.Key == key; });
    return record != dFJsonDataStructs.end() && record->IsNew == 1;
}

// Negative puts a first: type 4 against type 2 gives -1, and equal types give 0.
int UnlockDFManager::SortList(const DFJsonDataStruct& a, const DFJsonDataStruct& b) const {
    // A record without a table row ranks as the lowest type.
    const auto type = [](const DFJsonDataStruct& record) {
        const auto* row = Row(record.Key, record.Level);
        return row ? row->Type : 0;
    };
    const int typeA = type(a);
    const int typeB = type(b);
    return typeA > typeB ? -1 : typeA < typeB ? 1 : 0;
}

std::vector<DFJsonDataStruct> UnlockDFManager::GetAllSortDFData() {
    // Reorders the stored list and not just the result, so the next SaveData writes this order.
    // Testing for below 0 gives the strict ordering the sort requires; returning true for equal
    // types would break it.
    std::ranges::stable_sort(dFJsonDataStructs, [this](const DFJsonDataStruct& a, const DFJsonDataStruct& b) {
        return SortList(a, b) < 0;
    });
    std::vector<DFJsonDataStruct> fresh, equipped, rest;
    for (const auto& record : dFJsonDataStructs) {
        // Tested before IsNew, so an equipped airship that is still new goes with the equipped
        // ones.
        if (IsEquip(record.Key))
            equipped.push_back(record);
        else if (record.IsNew == 1)
            fresh.push_back(record);
        else
            rest.push_back(record);
    }
    fresh.insert(fresh.end(), equipped.begin(), equipped.end());
    fresh.insert(fresh.end(), rest.begin(), rest.end());
    return fresh;
}

void UnlockDFManager::CheckEquipOpen() {
    // Only the number of conquered planets counts, not which ones they are.
    const int passed = static_cast<int>(LoadPassedPlanetRecord::_instance->passedPlanetList.size());
    for (const int idx :
         equipslot::OpenedByConquest(dFEquipDataStructs, ReadDFData::_instance->DFEquipConfig, passed))
        UnlockEquipItem(idx);
}

bool UnlockDFManager::UnlockEquipItem(int idx) {
    // A slot that was not locked returns here, before anything is saved or refreshed.
    if (!equipslot::Unlock(kKind, dFEquipDataStructs, idx)) return false;
    SaveEquipData();
    RefreshEquipEffect();
    return true;
}

bool UnlockDFManager::EquipDF(const std::string& key) {
    // Keeps one key from taking two slots.
    if (IsEquip(key)) return false;
    const bool equipped = equipslot::Equip(dFEquipDataStructs, key);
    SaveEquipData();
    RefreshEquipEffect();
    return equipped;
}

bool UnlockDFManager::UnloadDF(const std::string& key) {
    const bool unloaded = equipslot::Unload(dFEquipDataStructs, key);
    SaveEquipData();
    RefreshEquipEffect();
    return unloaded;
}

void UnlockDFManager::SaveEquipData() {
    equipslot::Save(kKind, dFEquipDataStructs);
}

bool UnlockDFManager::IsEquip(const std::string& dfkey) const {
    return equipslot::IsEquip(dFEquipDataStructs, dfkey);
}

bool UnlockDFManager::HaveEquip() const {
    return equipslot::HaveEquip(dFEquipDataStructs);
}

bool UnlockDFManager::CanEquip() const {
    return equipslot::CanEquip(dFEquipDataStructs);
}

// True when at least one unlocked kind sits in no slot; kinds at level 0 are passed over.
bool UnlockDFManager::HaveDFNoEquip() const {
    return std::ranges::any_of(dFJsonDataStructs, [this](const DFJsonDataStruct& record) {
        return record.Level > 0 && !IsEquip(record.Key);
    });
}

std::vector<int> UnlockDFManager::GetEquipDFIDList() const {
    std::vector<int> ids;
    const auto add = [&](std::string_view key, int level) {
        if (const auto* row = Row(key, level)) ids.push_back(row->ID);
    };
    if (is_guide) {
        // The guide airships are looked up at level 1, as they have no saved record to give a
        // level.
        for (const auto& key : dFEquipDataStructs_guide)
            if (KeyNumber(key) > 0) add(key, 1);
        return ids;
    }
    for (const auto& slot : dFEquipDataStructs) {
        // Slot text that is not a positive number names no airship and is skipped.
        if (KeyNumber(slot) <= 0) continue;
        for (const auto& record : dFJsonDataStructs)
            if (record.Key == slot) add(slot, record.Level);
    }
    return ids;
}

std::vector<UnlockDF_28Controller*> UnlockDFManager::GetEquipDFDataStructList() const {
    std::vector<UnlockDF_28Controller*> equipped;
    GetEquipDFDataStructList(equipped);
    return equipped;
}

// The old content of the list is replaced in both branches. The pointers last only until
// ShowGuideDF or OutGuideDF destroys the controllers, so fetch them again after a switch.
void UnlockDFManager::GetEquipDFDataStructList(std::vector<UnlockDF_28Controller*>& equipped) const {
    if (is_guide) {
        equipped.assign(GuideDataStructs.begin(), GuideDataStructs.end());
        return;
    }
    equipped.clear();
    for (const auto& slot : dFEquipDataStructs)
        if (auto* live = GetDFData(slot)) equipped.push_back(live);
}

const std::vector<UnlockDF_28Controller*>& UnlockDFManager::GetDFDataStructList() const {
    return is_guide ? GuideDataStructs : unlockDF_28ControllerList;
}

// Searches the player's own controllers only, so it returns null for every key during the
// tutorial.
UnlockDF_28Controller* UnlockDFManager::GetDFData(std::string_view _key) const {
    const auto live = std::ranges::find(unlockDF_28ControllerList, _key, &UnlockDF_28Controller::CurrentKey);
    return live == unlockDF_28ControllerList.end() ? nullptr : *live;
}

std::optional<std::string> UnlockDFManager::GetRandomDFData() const {
    if (unlockDF_28ControllerList.empty()) return std::nullopt;
    // The index is used unchecked, so this depends on rangeInt leaving out its upper bound: with 3
    // controllers it must give 0 to 2.
    const int index = engine().random().rangeInt(0, static_cast<int>(unlockDF_28ControllerList.size()));
    return unlockDF_28ControllerList[static_cast<size_t>(index)]->CurrentKey;
}

// Adds up levels, not kinds: airships at levels 3 and 2 give 5.
int UnlockDFManager::GetUpDFCount() const {
    int total = 0;
    for (const auto* live : unlockDF_28ControllerList) total += live->CurrentLevel;
    return total;
}

int UnlockDFManager::MaxDfLevel() const {
    int highest = 0;
    for (const auto* live : unlockDF_28ControllerList) highest = std::max(highest, live->CurrentLevel);
    return highest;
}

int UnlockDFManager::GoldenDFCount() const {
    return static_cast<int>(
        std::ranges::count_if(unlockDF_28ControllerList, [](const UnlockDF_28Controller* live) {
            const auto* row = Row(live->CurrentKey, live->CurrentLevel);
            return live->CurrentLevel > 0 && row && row->Type == kGoldenType;
        }));
}

// The bonus multiplies each airship's share: a bonus of 2 and an ATK of 3000 give 2 * (3 + 1) = 8.
// Without a TyrrakDataManage the bonus is 0, and so is the total.
float UnlockDFManager::GetAllEquipDFDps() const {
    const float bonus =
        TyrrakDataManage::_instance ? TyrrakDataManage::_instance->TyrrakDps(DataStruct::PLANE_DAMAGE) : 0.0f;
    float total = 0;
    for (const auto* live : GetEquipDFDataStructList()) {
        if (live->CurrentLevel <= 0) continue;
        if (const auto* row = Row(live->CurrentKey, live->CurrentLevel))
            total += bonus * (row->ATK / 1000 + 1);
    }
    return total;
}

void UnlockDFManager::StopShootUnlockDF() {
    for (auto* record : gameObject().getComponentsInChildren<UnlockDF_28Controller>(true))
        record->stopShootDF_28();
}

void UnlockDFManager::RestartShootUnlockDF() {
    for (auto* record : gameObject().getComponentsInChildren<UnlockDF_28Controller>(true))
        record->startShootDF_28();
}

void UnlockDFManager::ShowGuideDF() {
    // Set before the lists change, so that SetUpDF adds no player controller from here on.
    is_guide = true;
    for (auto* live : unlockDF_28ControllerList) live->gameObject().destroy();
    unlockDF_28ControllerList.clear();
    for (const int id : kGuideRowIds) {
        const auto* row = ReadDFData::_instance->GetData(id);
        if (!row) continue;
        // Both guide lists are appended to, so OutGuideDF must run before the tutorial set is
        // shown again.
        GuideDataStructs.push_back(&AddController(*row));
        dFEquipDataStructs_guide.push_back(row->Key);
    }
    // Comes last, when the guide set is complete and the equipped queries already answer with it.
    if (Player::instance) Player::instance->OpenAutoShip();
}

void UnlockDFManager::OutGuideDF() {
    // Must be cleared before the loop below, or SetUpDF would create no controllers.
    is_guide = false;
    for (auto* guide : GuideDataStructs) guide->gameObject().destroy();
    GuideDataStructs.clear();
    dFEquipDataStructs_guide.clear();
    // Rebuilds from the records, so fragments and levels gained during the tutorial are included.
    for (const auto& record : dFJsonDataStructs) SetUpDF(record.Key, record.Level);
}
