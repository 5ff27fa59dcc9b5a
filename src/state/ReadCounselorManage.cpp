/*
 * Keeps the counselors a player owns, with their levels, fragments and new marks, and the slots
 * they are equipped in. Fragments or a level-up can create a record; either change is saved and
 * then followed by an achievement check, since achievements measure these records. The counselor
 * table supplies one row per key and level, and the methods use it to tell whether a further level
 * exists, to grade counselors and to find their buffs. Slot rules are delegated to the equipslot
 * helpers, with a save here after each successful change.
 */
#include "state/ReadCounselorManage.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "data/ReadBuffData.h"
#include "data/ReadCounselorData.h"
#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/ReadAchievementManage.h"
#include "state/WriteReadDJsonData.h"

ReadCounselorManage* ReadCounselorManage::_instance = nullptr;

namespace {

// Null when the key has no row at that level; callers rely on this to recognise the highest level.
const CounselorDataStruct* RowOf(std::string_view key, int level) {
    return ReadCounselorData::_instance->GetData(key, level);
}

// A slot that holds a counselor: its text is a number above 0.
bool HoldsCounselor(const std::string& slot) {
    // The whole text must be a number: "12" holds a counselor, while "", "0", "-3", "12a" and a
    // number too large for int do not.
    int value = 0;
    const auto [end, error] = std::from_chars(slot.data(), slot.data() + slot.size(), value);
    return error == std::errc() && end == slot.data() + slot.size() && value > 0;
}

}  // namespace

ReadCounselorManage::~ReadCounselorManage() {
    if (_instance == this) _instance = nullptr;
}

void ReadCounselorManage::created() {
    _instance = this;
    _counselor_data.clear();
}

void ReadCounselorManage::started() {
    LoadData();
    LoadEquipData();
}

void ReadCounselorManage::LoadData() {
    // Without a readable file a new player owns no counselor.
    WriteReadDJsonData::_instance->LoadRecord(kSaveFile, _counselor_data);
    engine::Log::info("LoadData");
}

void ReadCounselorManage::LoadEquipData() {
    equipslot::Load(kKind, ReadCounselorData::_instance->CounselorEquipConfig, _counselorEquipList);
    engine::Log::info("LoadEquipData");
}

void ReadCounselorManage::SaveData() {
    // Serialised once, so the file and the debug log receive the same text.
    const std::string text = savejson::dump(_counselor_data);
    WriteReadDJsonData::_instance->ForceSaveJson(text, kSaveFile);
    engine::Log::debug("SAVE DATA:" + text);
}

void ReadCounselorManage::SaveEquipData() {
    equipslot::Save(kKind, _counselorEquipList);
}

// The pointer refers to an element of the list. Adding a counselor may invalidate it, and
// GetALlSortCounselorData reorders the list, after which it may show another counselor.
CounselorSaveData* ReadCounselorManage::GetCounselorData(std::string_view key) {
    const auto it = std::ranges::find(_counselor_data, key, &CounselorSaveData::_key);
    return it == _counselor_data.end() ? nullptr : &*it;
}

// A negative number spends fragments. With 3 pieces, -3 is accepted and leaves 0, while -4 is
// refused. A counselor not yet owned needs a number above 0.
bool ReadCounselorManage::AddCounselorFragment(const std::string& key, int number) {
    const bool owned = IsGetCounselor(key);
    // Checked over every record with the key before any is changed, so a refusal leaves all of
    // them as they were.
    const bool enough = std::ranges::all_of(_counselor_data, [&](const CounselorSaveData& record) {
        return record._key != key || record._piece + number >= 0;
    });
    if (!enough || (!owned && number <= 0)) {
        engine::Log::warning("counselor " + key + ": " + std::to_string(number) + " fragments refused");
        return false;
    }
    if (owned) {
        for (auto& record : _counselor_data)
            if (record._key == key) record._piece += number;
    } else {
        // One fragment is used up by the unlocking: 5 fragments for a new counselor give level 1
        // with 4 pieces left.
        _counselor_data.push_back({key, 1, number - 1, 1});  // the first fragment brings it at level 1
    }
    SaveData();
    CheckAchievements();
    return true;
}

// Owned at level 10 with no row for level 11 gives true. A counselor that is not owned is never at
// its maximum.
bool ReadCounselorManage::IsCounselorMax(std::string_view key) const {
    const auto it = std::ranges::find(_counselor_data, key, &CounselorSaveData::_key);
    return it != _counselor_data.end() && !RowOf(key, it->_level + 1);
}

// Takes no fragments; a caller that charges for the level must do so itself. The test is whether
// the table has a row one level up: level 4 needs a row for 5, and a counselor not owned counts as
// level 0 and needs a row for 1.
bool ReadCounselorManage::UpCounselorLevel(const std::string& key) {
    // Also refuses the key "0" of an empty slot, which no row has.
    const auto it = std::ranges::find(_counselor_data, key, &CounselorSaveData::_key);
    const bool owned = it != _counselor_data.end();
    if (!RowOf(key, (owned ? it->_level : 0) + 1)) {
        if (!owned) engine::Log::warning("counselor " + key + " is not in the counselor table");
        return false;
    }
    if (owned) {
        for (auto& record : _counselor_data)
            if (record._key == key) record._level += 1;
    } else {
        // Levelling a counselor that is not owned grants it at level 1, without fragments and
        // marked new.
        _counselor_data.push_back({key, 1, 0, 1});
    }
    // Built after the change, so the report carries the new level. It lists each counselor with a
    // level above 0: key "7" at level 3 becomes "7:3".
    std::map<std::string, std::string> labels;
    for (const auto& record : _counselor_data)
        if (record._level > 0) labels[record._key] = record._key + ":" + std::to_string(record._level);
    if (SDKFuc::instance) SDKFuc::instance->LogEvent("guestlvup", labels);
    SaveData();
    CheckAchievements();
    return true;
}

void ReadCounselorManage::SetCounselorNoNew(std::string_view key) {
    for (auto& record : _counselor_data)
        if (record._key == key) record._isNew = 0;
    SaveData();
}

// Three-way result with the higher Type first: Type 4 against Type 2 gives -1, equal types give 0.
// The Type is read at the record's current level, so a level-up can change the order; a record
// without a row is graded 0.
int ReadCounselorManage::SortList(const CounselorSaveData& a, const CounselorSaveData& b) const {
    const auto grade = [](const CounselorSaveData& record) {
        const auto* row = RowOf(record._key, record._level);
        return row ? row->Type : 0;
    };
    const int ga = grade(a);
    const int gb = grade(b);
    return ga > gb ? -1 : ga < gb ? 1 : 0;
}

// Records at level 0 are ignored even when marked new.
bool ReadCounselorManage::HaveNew() const {
    return std::ranges::any_of(_counselor_data, [](const CounselorSaveData& record) {
        return record._level > 0 && record._isNew == 1;
    });
}

bool ReadCounselorManage::IsNew(std::string_view key) const {
    const auto it = std::ranges::find_if(_counselor_data, [&](const CounselorSaveData& record) {
        return record._key == key && record._level > 0;
    });
    return it != _counselor_data.end() && it->_isNew == 1;
}

// Any record counts here, whatever its level, unlike IsNew and HaveCounselorNoEquip, which ask for
// a level above 0.
bool ReadCounselorManage::IsGetCounselor(std::string_view key) const {
    return std::ranges::find(_counselor_data, key, &CounselorSaveData::_key) != _counselor_data.end();
}

// The counselor's key is looked up among the passed planets, so the two must share the same keys.
bool ReadCounselorManage::IsUnlockCounselor(std::string_view key) const {
    return LoadPassedPlanetRecord::_instance->ContainsPassedPlanet(key);
}

int ReadCounselorManage::MaxCounselorLevel() const {
    int max = 0;
    for (const auto& record : _counselor_data) max = std::max(max, record._level);
    return max;
}

// Counts counselors whose row at their present level has Type 4; one without such a row is left
// out.
int ReadCounselorManage::GoldenCounselorCount() const {
    return static_cast<int>(std::ranges::count_if(_counselor_data, [](const CounselorSaveData& record) {
        const auto* row = record._level > 0 ? RowOf(record._key, record._level) : nullptr;
        return row && row->Type == 4;
    }));
}

// Turns the slot texts, which are counselor keys, into table row ids, which depend on key and
// level together. The ids follow slot order, and a slot that holds no counselor is skipped
// silently.
std::vector<int> ReadCounselorManage::GetEquipCounselorIDList() const {
    std::vector<int> ids;
    for (const std::string& slot : _counselorEquipList) {
        if (!HoldsCounselor(slot)) continue;
        const auto record = std::ranges::find(_counselor_data, slot, &CounselorSaveData::_key);
        const auto* row = record != _counselor_data.end() ? RowOf(slot, record->_level) : nullptr;
        if (!row) {
            engine::Log::warning("equipped counselor " + slot + " has no record or no row at its level");
            continue;
        }
        if (row->ID > 0) ids.push_back(row->ID);
    }
    return ids;
}

bool ReadCounselorManage::IsEquip(std::string_view key) const {
    return equipslot::IsEquip(_counselorEquipList, std::string(key));
}

bool ReadCounselorManage::HaveEquip() const {
    return equipslot::HaveEquip(_counselorEquipList);
}

bool ReadCounselorManage::CanEquip() const {
    return equipslot::CanEquip(_counselorEquipList);
}

// True when at least one counselor with a level above 0 sits in no slot.
bool ReadCounselorManage::HaveCounselorNoEquip() const {
    return std::ranges::any_of(_counselor_data, [&](const CounselorSaveData& record) {
        return record._level > 0 && !IsEquip(record._key);
    });
}

// Sorts the stored list itself, not just the result, and does not save it. The stable sort keeps
// the previous order among equal grades. The returned records are copies, so editing them changes
// nothing here.
std::vector<CounselorSaveData> ReadCounselorManage::GetALlSortCounselorData() {
    std::ranges::stable_sort(_counselor_data, [&](const CounselorSaveData& a, const CounselorSaveData& b) {
        return SortList(a, b) < 0;
    });
    const auto isNewUnequipped = [&](const CounselorSaveData& record) {
        return record._isNew == 1 && !IsEquip(record._key);
    };
    // Three passes over the sorted list form three groups, each still in grade order: new and not
    // equipped, then equipped, then the rest. The conditions exclude one another, so each record
    // appears exactly once; a new counselor that is equipped falls in the second group.
    std::vector<CounselorSaveData> sorted;
    std::ranges::copy_if(_counselor_data, std::back_inserter(sorted), isNewUnequipped);
    std::ranges::copy_if(_counselor_data, std::back_inserter(sorted), [&](const CounselorSaveData& record) {
        return !isNewUnequipped(record) && IsEquip(record._key);
    });
    std::ranges::copy_if(_counselor_data, std::back_inserter(sorted), [&](const CounselorSaveData& record) {
        return !isNewUnequipped(record) && !IsEquip(record._key);
    });
    return sorted;
}

// The number of passed planets decides which slots open. Each slot goes through UnlockEquipItem,
// so each successful one is saved on its own.
void ReadCounselorManage::CheckEquipOpen() {
    const int passed = static_cast<int>(LoadPassedPlanetRecord::_instance->passedPlanetList.size());
    for (const int idx : equipslot::OpenedByConquest(
             _counselorEquipList, ReadCounselorData::_instance->CounselorEquipConfig, passed))
        UnlockEquipItem(idx);
}

// Saves only when the helper reports a change; EquipCounselor and UnloadCounselor follow the same
// pattern.
bool ReadCounselorManage::UnlockEquipItem(int idx) {
    if (!equipslot::Unlock(kKind, _counselorEquipList, idx)) return false;
    SaveEquipData();
    return true;
}

bool ReadCounselorManage::EquipCounselor(const std::string& key) {
    if (!equipslot::Equip(_counselorEquipList, key)) return false;
    SaveEquipData();
    return true;
}

bool ReadCounselorManage::UnloadCounselor(const std::string& key) {
    if (!equipslot::Unload(_counselorEquipList, key)) return false;
    SaveEquipData();
    return true;
}

// Follows each equipped counselor from its row to the row's EFFECT and from there to a buff row,
// and adds that to the sum. With nothing equipped the empty sum is returned.
BuffSum ReadCounselorManage::GetAllCounselorBuff() const {
    BuffSum sum = MakeEmptyBuffSum();
    for (const int id : GetEquipCounselorIDList()) {
        const int effect = ReadCounselorData::_instance->GetData(id)->EFFECT;  // the ids are the table's own
        const auto* buff = ReadBuffData::_instance->GetDataByID(effect);
        // The sum already has an entry for each known kind, so a failed lookup marks an unknown
        // one. Using the end iterator for a missing buff lets one test cover both cases, and the
        // other counselors still count.
        const auto entry = buff ? sum.find(buff->Function) : sum.end();
        if (entry == sum.end()) {
            engine::Log::warning("counselor row " + std::to_string(id) + ": buff " + std::to_string(effect) +
                                 " is missing or of no known kind; it adds nothing");
            continue;
        }
        AddBuffRow(sum, *buff);
    }
    return sum;
}
