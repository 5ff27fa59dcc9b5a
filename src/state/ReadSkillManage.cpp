/*
 * Keeps the player's skill records and skill equip slots, and works out how far each skill's
 * cool-down has charged. The table is searched by kind and level, and a missing row for the next
 * level is what marks a skill as fully raised. Methods that change levels, fragments or slots
 * check first and touch nothing when they refuse; once a change is made they refresh whichever
 * skill views exist. While is_guide is set, GetSkillData and OutShotTime turn to the tutorial
 * records, but the level, fragment and slot methods go on working with the player's own data.
 */
#include "state/ReadSkillManage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/SkillList.h"
#include "data/ReadSkillData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/ReadAchievementManage.h"
#include "state/WriteReadDJsonData.h"
#include "ui/EquipListManager.h"

using DataStruct::Skill_Type;

ReadSkillManage* ReadSkillManage::_instance = nullptr;

namespace {

// The skill rows of the tutorial skill set, in slot order.
constexpr int kGuideSkillRows[] = {4001, 4021, 4041, 4061, 3081, 2001, 3021, 2081};

engine::DateTime LocalNow() {
    return engine::Engine::current().clock().localNow();
}

const SkillDataStruct* RowOf(Skill_Type type, int level) {
    return ReadSkillData::_instance->GetData(type, level);
}

// The fields not set here keep their defaults, so a new record carries the "new" mark and counts
// as never fired, which makes it ready at once.
SkillSaveData NewRecord(Skill_Type type, int level, int piece) {
    SkillSaveData record;
    record._type = type;
    record._level = level;
    record._piece = piece;
    return record;
}

}  // namespace

// Starting the mark at now means a save without _past_time_str counts no time from before the
// load, since reading keeps the value of a missing key.
SkillSaveData::SkillSaveData() : _past_time_str(LocalNow()) {}

// Counting is incremental: each call adds the time since the previous call to _past_times and
// moves the mark, so frequent calls never count a moment twice. With a 10 s cool-down, readings 4
// s and then 3 s later give 4000 and 7000 ms, so 0.4 and 0.7; with is_show_time set the second
// would be 7. The result is not capped at 1, and nothing is saved here.
float SkillSaveData::GetSkillTime() {
    if (_start_time == "0") return 1;
    // A level without a row keeps the cool-down of the last reading.
    if (const auto* row = RowOf(_type, _level)) _cd_time = row->CDTime;
    // ComputeCDTime returns its argument, so the rate is 1. A changed rate would affect only the
    // time since the last reading, as what was counted before stays in _past_times.
    _past_pro = static_cast<double>(ComputeCDTime(1));
    const engine::DateTime now = LocalNow();
    // A clock set back counts as no time passed, so it cannot lengthen a running cool-down.
    _past_times += static_cast<double>(std::max<int64_t>(now.millis - _past_time_str.millis, 0)) * _past_pro;
    // The mark moves even when the clock went back; otherwise no time would count until the clock
    // had caught up with the old mark.
    _past_time_str = now;
    return static_cast<float>(is_show_time ? _past_times / 1000.0
                                           : _past_times / (static_cast<double>(_cd_time) * 1000.0));
}

bool SkillSaveData::UsedSkill(const std::string& time) {
    const auto start = engine::DateTime::parse(time);
    if (!start) {
        engine::Log::error("skill " + std::to_string(_type) + ": cool-down start \"" + time +
                           "\" is not a date-time; no cool-down started");
        return false;
    }
    _start_time = time;
    // Counting begins at the given start, not at the moment of the call: a start 2 s in the past
    // has 2000 ms credited at the next reading.
    _past_time_str = *start;
    _past_times = 0;
    if (ReadSkillManage::_instance) ReadSkillManage::_instance->SaveStartedCoolDown(*this);
    return true;
}

// The check matters when a newer instance has already registered itself: destroying the older one
// must not clear the newer one's pointer.
ReadSkillManage::~ReadSkillManage() {
    if (_instance == this) _instance = nullptr;
}

void ReadSkillManage::created() {
    _instance = this;
    _skill_data.clear();
    _skill_Guide_data.clear();
    _show_alltime = 5;
}

// Both loads use the skill table and LoadData also the save reader through their instances without
// a null check, so those must exist by now.
void ReadSkillManage::started() {
    LoadData();
    LoadEquipData();
}

void ReadSkillManage::update(float deltaTime) {
    if (!is_show_time) return;
    _show_time -= deltaTime;
    if (_show_time <= 0) OutShotTime();
}

void ReadSkillManage::LoadData() {
    WriteReadDJsonData::_instance->LoadRecord(kSaveFile, _skill_data);
    // Every kind of the table has a record; records of kinds the table no longer has stay.
    for (const Skill_Type type : ReadSkillData::_instance->GetAllType()) {
        bool found = false;
        for (auto& record : _skill_data) {
            if (record._type != type) continue;
            // The flag is among the saved fields, so a save made during a show period would bring
            // it back and measure the charge against 1 s.
            record.is_show_time = false;
            found = true;
            // A counted time below zero (or not finite) would hold the skill back for ever.
            if (!(record._past_times >= 0 && std::isfinite(record._past_times))) {
                engine::Log::warning("skill " + std::to_string(static_cast<int>(type)) + " cool-down time " +
                                     std::to_string(record._past_times) +
                                     " is not a time spent; counted as 0");
                // Only the counted time is dropped. The saved mark stays, so the time since then
                // still counts at the next reading.
                record._past_times = 0;
            }
        }
        if (!found) _skill_data.push_back(NewRecord(type, 0, 0));
    }
    engine::Log::info("LoadData");
}

void ReadSkillManage::LoadEquipData() {
    equipslot::Load(kKind, ReadSkillData::_instance->skillEquipConfig, _skillEquipList);
    engine::Log::info("LoadEquipData");
}

void ReadSkillManage::SaveData() {
    const std::string text = savejson::dump(_skill_data);
    WriteReadDJsonData::_instance->ForceSaveJson(text, kSaveFile);
    engine::Log::debug("SAVE DATA:" + text);
}

void ReadSkillManage::SaveEquipData() {
    equipslot::Save(kKind, _skillEquipList);
}

// Records are compared by address, not by kind, because a tutorial record can have the same kind
// as one of the player's. A cool-down started on a copy, such as one from UnlockSkillData, is not
// saved either.
void ReadSkillManage::SaveStartedCoolDown(const SkillSaveData& record) {
    if (std::ranges::any_of(_skill_data, [&](const SkillSaveData& own) { return &own == &record; }))
        SaveData();
}

const SkillSaveData* ReadSkillManage::FindRecord(Skill_Type type) const {
    const auto it = std::ranges::find(_skill_data, type, &SkillSaveData::_type);
    return it == _skill_data.end() ? nullptr : &*it;
}

// A kind the tutorial set lacks falls back to the player's record, and null means neither has it.
// The pointer goes into a vector, so do not keep it across calls that may append a record, such as
// UpSkillLevel or AddSkillFragment.
SkillSaveData* ReadSkillManage::GetSkillData(Skill_Type type) {
    if (is_guide) {
        const auto guide = std::ranges::find(_skill_Guide_data, type, &SkillSaveData::_type);
        if (guide != _skill_Guide_data.end()) return &*guide;
    }
    return const_cast<SkillSaveData*>(FindRecord(type));
}

bool ReadSkillManage::IsSkillMax(Skill_Type type) const {
    const SkillSaveData* record = FindRecord(type);
    return record && !RowOf(type, record->_level + 1);
}

bool ReadSkillManage::UpSkillLevel(Skill_Type type) {
    const SkillSaveData* record = FindRecord(type);
    // A kind without a record counts as level 0, so it needs a row for level 1 to be added.
    const int level = record ? record->_level : 0;
    if (!RowOf(type, level + 1)) {
        if (!record) engine::Log::warning("skill " + std::to_string(type) + " is not in the skill table");
        return false;
    }
    if (record) {
        for (auto& own : _skill_data)
            if (own._type == type) own._level += 1;
    } else {
        _skill_data.push_back(NewRecord(type, 1, 0));
    }
    std::map<std::string, std::string> labels;
    for (const auto& own : _skill_data) {
        if (own._level <= 0) continue;
        // The event lists every unlocked kind, not just the raised one, and is built after the
        // change so it has the new level. Kind 5 at level 3 gives the label "1005" with the value
        // "1005:3".
        const std::string key = std::to_string(static_cast<int>(own._type) + 1000);
        labels[key] = key + ":" + std::to_string(own._level);
    }
    if (SDKFuc::instance) SDKFuc::instance->LogEvent("skilllvup", labels);
    SaveData();
    CheckAchievements();
    RefreshEquipEffect();
    return true;
}

bool ReadSkillManage::AddSkillFragment(Skill_Type type, int number) {
    // With 3 fragments on an unlocked kind, -3 is accepted and leaves 0, while -4 is refused. A
    // locked kind takes only a positive count. Records of other kinds pass, so they never block
    // the change.
    const auto accepts = [&](const SkillSaveData& record) {
        return record._type != type || (record._level > 0 ? record._piece + number >= 0 : number > 0);
    };
    // all_of also holds when no record has this kind, so that case needs its own check for a
    // positive count. Everything is tested before the first write, which keeps a refusal free of
    // side effects.
    if (!std::ranges::all_of(_skill_data, accepts) || (!FindRecord(type) && number <= 0)) {
        engine::Log::warning("skill " + std::to_string(type) + ": " + std::to_string(number) +
                             " fragments refused");
        return false;
    }
    if (FindRecord(type)) {
        for (auto& record : _skill_data) {
            if (record._type != type) continue;
            if (record._level > 0) {
                record._piece += number;
            } else {
                // One fragment is spent on the unlock: 5 given to a locked kind with none leave
                // level 1 and 4 spare.
                record._piece += number - 1;  // the first fragment unlocks the skill
                record._level = 1;
            }
        }
    } else {
        _skill_data.push_back(NewRecord(type, 1, number - 1));
    }
    SaveData();
    CheckAchievements();
    RefreshEquipEffect();
    return true;
}

void ReadSkillManage::SetSkillNoNew(Skill_Type type) {
    for (auto& record : _skill_data)
        if (record._type == type) record._isNew = 0;
    SaveData();
}

int ReadSkillManage::SortList(const SkillSaveData& a, const SkillSaveData& b) const {
    const auto grade = [](const SkillSaveData& record) {
        // A level without a row grades as 0, so it sorts behind rows with a positive Type2.
        const auto* row = RowOf(record._type, record._level);
        return row ? row->Type2 : 0;
    };
    const int ga = grade(a);
    const int gb = grade(b);
    return ga > gb ? -1 : ga < gb ? 1 : 0;
}

// The level test is needed because _isNew starts at 1, also on the level 0 records that LoadData
// adds for locked kinds.
bool ReadSkillManage::HaveNew() const {
    return std::ranges::any_of(
        _skill_data, [](const SkillSaveData& record) { return record._level > 0 && record._isNew == 1; });
}

bool ReadSkillManage::IsNew(Skill_Type type) const {
    const auto it = std::ranges::find_if(
        _skill_data, [&](const SkillSaveData& record) { return record._type == type && record._level > 0; });
    return it != _skill_data.end() && it->_isNew == 1;
}

std::map<Skill_Type, int> ReadSkillManage::GetALlSkillData() const {
    std::map<Skill_Type, int> levels;
    // emplace does not overwrite, so when a kind is listed twice its first record gives the level.
    for (const auto& record : _skill_data) levels.emplace(record._type, record._level);
    return levels;
}

std::map<Skill_Type, int> ReadSkillManage::GetALlUnlockSkillData() const {
    std::map<Skill_Type, int> levels;
    for (const auto& record : UnlockSkillData()) levels.emplace(record._type, record._level);
    return levels;
}

int ReadSkillManage::UnlockedSkillCount() const {
    // Kinds, not records: a kind a save lists twice counts once. The kinds below 64 are told by a bit each.
    uint64_t counted = 0;
    int count = 0;
    for (auto record = _skill_data.begin(); record != _skill_data.end(); ++record) {
        if (record->_level <= 0) continue;
        const auto kind = static_cast<uint32_t>(record->_type);
        // Shifting a 64-bit value by 64 or more is undefined, so larger kinds are compared with
        // the records before them instead. Negative kinds turn into large numbers in the unsigned
        // cast and go the same way. Unlocked kinds 3, 3 and 70 count as 2.
        if (kind < 64) {
            const uint64_t bit = uint64_t{1} << kind;
            count += (counted & bit) == 0;
            counted |= bit;
        } else if (std::none_of(_skill_data.begin(), record, [&](const SkillSaveData& before) {
                       return before._level > 0 && before._type == record->_type;
                   })) {
            ++count;
        }
    }
    return count;
}

std::vector<SkillSaveData> ReadSkillManage::UnlockSkillData() const {
    std::vector<SkillSaveData> owned;
    std::ranges::copy_if(_skill_data, std::back_inserter(owned),
                         [](const SkillSaveData& record) { return record._level > 0; });
    return owned;
}

std::vector<SkillSaveData> ReadSkillManage::UnlockSortSkillData() const {
    std::vector<SkillSaveData> owned = UnlockSkillData();
    // The comparison must be strictly below 0: equal grades then count as equivalent, which the
    // sort requires, and keep their stored order.
    std::ranges::stable_sort(
        owned, [&](const SkillSaveData& a, const SkillSaveData& b) { return SortList(a, b) < 0; });
    const auto isNewUnequipped = [&](const SkillSaveData& record) {
        return record._isNew == 1 && !IsEquip(record._type);
    };
    // The three passes below split the sorted list without overlap, so each owned skill appears
    // once and every group keeps the Type2 order.
    std::vector<SkillSaveData> sorted;
    std::ranges::copy_if(owned, std::back_inserter(sorted), isNewUnequipped);
    std::ranges::copy_if(owned, std::back_inserter(sorted), [&](const SkillSaveData& record) {
        return !isNewUnequipped(record) && IsEquip(record._type);
    });
    std::ranges::copy_if(owned, std::back_inserter(sorted), [&](const SkillSaveData& record) {
        return !isNewUnequipped(record) && !IsEquip(record._type);
    });
    return sorted;
}

int ReadSkillManage::MaxSkillLevel() const {
    int max = 0;
    for (const auto& record : _skill_data) max = std::max(max, record._level);
    return max;
}

int ReadSkillManage::GoldenSkillCount() const {
    return static_cast<int>(std::ranges::count_if(_skill_data, [](const SkillSaveData& record) {
        const auto* row = record._level > 0 ? RowOf(record._type, record._level) : nullptr;
        return row && row->Type2 == 4;
    }));
}

std::vector<int> ReadSkillManage::GetEquipSkillIDList() const {
    std::vector<int> ids;
    for (const Skill_Type slot : _skillEquipList) {
        // Skipped slots leave no gap, and neither do kinds without a record or row, so a position
        // in the result need not match a slot index.
        if (slot <= 0) continue;
        const SkillSaveData* record = FindRecord(slot);
        if (const auto* row = record ? RowOf(slot, record->_level) : nullptr) ids.push_back(row->ID);
    }
    return ids;
}

bool ReadSkillManage::IsEquip(Skill_Type type) const {
    return equipslot::IsEquip(_skillEquipList, type);
}

bool ReadSkillManage::HaveEquip() const {
    return equipslot::HaveEquip(_skillEquipList);
}

bool ReadSkillManage::CanEquip() const {
    return equipslot::CanEquip(_skillEquipList);
}

bool ReadSkillManage::HaveSkillNoEquip() const {
    return std::ranges::any_of(_skill_data, [&](const SkillSaveData& record) {
        return record._level > 0 && !IsEquip(record._type);
    });
}

// Only the number of passed planets counts, not which ones. Each slot opened goes through
// UnLockEquipItem, so it is refreshed, animated and saved on its own.
void ReadSkillManage::CheckEquipOpen() {
    const int passed = static_cast<int>(LoadPassedPlanetRecord::_instance->passedPlanetList.size());
    for (const int idx :
         equipslot::OpenedByConquest(_skillEquipList, ReadSkillData::_instance->skillEquipConfig, passed))
        UnLockEquipItem(idx);
}

bool ReadSkillManage::UnLockEquipItem(int idx) {
    if (!equipslot::Unlock(kKind, _skillEquipList, idx)) return false;
    RefreshEquipEffect();
    if (SkillList::_instance) SkillList::_instance->ShowUnlockAni(idx);
    SaveEquipData();
    return true;
}

bool ReadSkillManage::EquipSkill(Skill_Type type) {
    if (!equipslot::Equip(_skillEquipList, type)) return false;
    // During the tutorial the change is still made to _skillEquipList in memory; only the write is
    // held back.
    if (!is_guide) SaveEquipData();
    RefreshEquipEffect();
    return true;
}

bool ReadSkillManage::UnloadSkill(Skill_Type type) {
    if (!equipslot::Unload(_skillEquipList, type)) return false;
    if (!is_guide) SaveEquipData();
    RefreshEquipEffect();
    return true;
}

void ReadSkillManage::RefreshEquipEffect() const {
    if (SkillList::_instance) SkillList::_instance->CheckEquipEffect();
    if (EquipListManager::_instance) EquipListManager::_instance->CheckEquipEffect(0);
}

void ReadSkillManage::ShowGuideSkill() {
    is_guide = true;
    for (const int id : kGuideSkillRows) {
        const auto* row = ReadSkillData::_instance->GetData(id);
        if (!row) {
            engine::Log::warning("tutorial skill row " + std::to_string(id) + " is not in the skill table");
            // A missing row leaves no empty place: the tutorial skills after it move up one slot.
            continue;
        }
        _skill_Guide_data.push_back(NewRecord(row->Type, row->Level, 0));
        _skillEquipList_Guide.push_back(row->Type);
    }
    // Comes last so that a view asking GetSkillData during its refresh already finds the full
    // tutorial set.
    if (SkillList::_instance) SkillList::_instance->RefreshSkill();
}

void ReadSkillManage::OutGuideSkill() {
    // Must run before is_guide is cleared: OutShotTime picks its list by that flag and would
    // otherwise reset the player's records and leave the tutorial ones in show mode.
    OutShotTime();
    is_guide = false;
    // The main window hides its skill highlights here once it has them.
}

void ReadSkillManage::OutShotTime() {
    _show_time = 0;
    is_show_time = false;
    for (auto& record : is_guide ? _skill_Guide_data : _skill_data) record.is_show_time = false;
}

// The last step of update can take _show_time below 0, so it is raised to 0 first. With 2 left of
// a period of 5 the result is 0.4.
float ReadSkillManage::GetShowTime() {
    if (_show_time < 0) _show_time = 0;
    return _show_time / _show_alltime;
}
