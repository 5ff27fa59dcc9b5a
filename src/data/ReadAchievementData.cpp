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
    if (!row.has(attribute)) row.Fail(attribute, "missing");
    const auto parts = SplitCell(text, '|');
    if (parts.size() < 3) row.Fail(attribute, "\"" + text + "\" is not cn|tw|en");
    cn = parts[0];
    tw = parts[1];
    en = parts[2];
}

}  // namespace

ReadAchievementData::~ReadAchievementData() {
    if (_instance == this) _instance = nullptr;
}

void ReadAchievementData::created() {
    _instance = this;
    _data_list.clear();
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
        if (parts.size() < 2) row.Fail("reward", "\"" + reward + "\" is not kind,amount");
        achievement.RewardType = row.ParseInt("reward", parts[0]);
        achievement.Reward = row.ParseInt("reward", parts[1]);
        _data_list.push_back(achievement);
    });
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
    const auto chain = GetTypeData(type);
    return chain.empty() ? nullptr : chain.front();
}

int ReadAchievementData::GetNextID(int id) const {
    const auto* row = GetData(id);
    if (!row) return -1;
    const auto chain = GetTypeData(row->Type);
    const auto it = std::ranges::find(chain, id, &AchievementDataStruct::ID);
    return it == chain.end() || std::next(it) == chain.end() ? -1 : (*std::next(it))->ID;
}

std::vector<int> ReadAchievementData::GetAllType() const {
    std::vector<int> types;
    for (const auto& row : _data_list)
        if (std::ranges::find(types, row.Type) == types.end()) types.push_back(row.Type);
    return types;
}
