/*
 * Fills the achievement table from its XML resource and answers queries over its rows by id and by
 * type. Creation registers the instance and empties the table, but the load waits for started, so
 * a query made in between finds no rows. Rows of one Type form a chain by ascending ID, which the
 * queries work out on each call, so the resource may list them in any order.
 */
#include "data/ReadAchievementData.h"

#include <algorithm>

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadAchievementData* ReadAchievementData::_instance = nullptr;

namespace {

// "cn|tw|en": the three languages; further parts are ignored.
void ReadLanguages(const XmlRow& row, const char* attribute, std::string& cn, std::string& tw,
                   std::string& en) {
    const std::string text = row.PlainText(attribute);
    // Checked apart from the part count, so that an absent attribute is reported as missing and
    // not as a malformed cell.
    if (!row.has(attribute)) row.Fail(attribute, "missing");
    const auto parts = SplitCell(text, '|');
    if (parts.size() < 3) row.Fail(attribute, "\"" + text + "\" is not cn|tw|en");
    cn = parts[0];
    tw = parts[1];
    en = parts[2];
}

}  // namespace

ReadAchievementData::~ReadAchievementData() {
    // Only the registered instance clears the pointer, so destroying an older component leaves a
    // newer one registered.
    if (_instance == this) _instance = nullptr;
}

void ReadAchievementData::created() {
    _instance = this;
    _data_list.clear();
    loadStamp_ = NextLoadStamp();
}

void ReadAchievementData::started() {
    FilePath = "Xml/成就表";
    ReadAchievementDataFile();
}

void ReadAchievementData::ReadAchievementDataFile() {
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        AchievementDataStruct achievement;
        achievement.ID = row.GetIntValue("id");
        ReadLanguages(row, "name", achievement.Name_cn, achievement.Name_tw, achievement.Name_en);
        achievement.Icon = row.GetStringValue("icon");
        ReadLanguages(row, "info", achievement.Info_cn, achievement.Info_tw, achievement.Info_en);
        achievement.Type = row.GetIntValue("type");
        achievement.Count = row.GetIntValue("count");
        if (!row.has("reward")) row.Fail("reward", "missing");
        const std::string reward = row.PlainText("reward");
        const auto parts = SplitCell(reward, ',');
        // "1,500" gives RewardType 1 and Reward 500; parts after the second are not read.
        if (parts.size() < 2) row.Fail("reward", "\"" + reward + "\" is not kind,amount");
        achievement.RewardType = row.ParseInt("reward", parts[0]);
        achievement.Reward = row.ParseInt("reward", parts[1]);
        _data_list.push_back(achievement);
    });
    // Taken even when the load gave false, so that nothing worked out from the empty table after
    // created still counts as current.
    loadStamp_ = NextLoadStamp();
    if (loaded) engine::Log::info("ReadAchievementDataFile");
}

const AchievementDataStruct* ReadAchievementData::GetData(int id) const {
    return FindFirstRow(_data_list, [&](const AchievementDataStruct& row) { return row.ID == id; });
}

int ReadAchievementData::GetIdType(int id) const {
    const auto* row = GetData(id);
    return row ? row->Type : -1;
}

std::vector<const AchievementDataStruct*> ReadAchievementData::GetTypeData(int type) const {
    auto chain = SelectRows(_data_list, [&](const AchievementDataStruct& row) { return row.Type == type; });
    std::ranges::stable_sort(chain, {}, &AchievementDataStruct::ID);
    return chain;
}

const AchievementDataStruct* ReadAchievementData::GetFirstTypeData(int type) const {
    // The chain's first row: the lowest ID, the earliest in the table among equal ones.
    const AchievementDataStruct* first = nullptr;
    // The strict comparison keeps the earlier of two equal IDs, which matches the front of
    // GetTypeData without building and sorting a list.
    for (const auto& row : _data_list)
        if (row.Type == type && (!first || row.ID < first->ID)) first = &row;
    return first;
}

int ReadAchievementData::GetNextID(int id) const {
    const auto* row = GetData(id);
    if (!row) return -1;
    // `row` is the table's first row with `id`, so in the chain's order every other row of its type with
    // an ID as high or higher comes after it: the lowest of those IDs is the next.
    const AchievementDataStruct* next = nullptr;
    // With IDs 7, 4, 9 in one type, GetNextID(4) takes 7 and then passes over 9, since 9 is not
    // below 7; GetNextID(9) finds no candidate and gives -1.
    for (const auto& other : _data_list)
        if (&other != row && other.Type == row->Type && other.ID >= id && (!next || other.ID < next->ID))
            next = &other;
    return next ? next->ID : -1;
}

std::vector<int> ReadAchievementData::GetAllType() const {
    std::vector<int> types;
    ForEachType([&](int type) { types.push_back(type); });
    return types;
}
