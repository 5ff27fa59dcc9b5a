/*
 * Loads the login rewards by day from a JSON table and looks them up by day number.
 */
#include "state/LoadLogInRewardData.h"

#include "data/JsonTable.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

LoadLogInRewardData* LoadLogInRewardData::_instance = nullptr;

LoadLogInRewardData::~LoadLogInRewardData() {
    if (_instance == this) _instance = nullptr;
}

void LoadLogInRewardData::created() {
    _instance = this;
    LogInRewardDataDic.clear();
}

void LoadLogInRewardData::started() {
    constexpr const char* kResource = "Json/LogInReward";
    int row = 0;
    const bool loaded = LoadJsonTable(
        kResource, "LogInReward.json文件不存在", "LogInReward.json文件内容为空",
        [&](const std::string& name, const nlohmann::json& day) {
            // Counted from 1 and before the checks, so an error names the row that failed.
            ++row;
            const auto id = ParseIntText(name);
            if (!id) throw TableLoadError(kResource, row, name, "the member name is not a day");
            LogInRewardStruct rewards{day.at("Type").get<std::vector<int>>(),
                                      day.at("Num").get<std::vector<int>>()};
            // Type and Num are read by the same index, so a day with lists of unequal length is
            // refused.
            if (rewards.Type.size() != rewards.Num.size())
                throw TableLoadError(kResource, row, name, "\"Type\" and \"Num\" differ in length");
            LogInRewardDataDic[*id] = std::move(rewards);
        });
    // Days entered before a failed load are dropped, so no partial table remains.
    if (!loaded) LogInRewardDataDic.clear();
}

const LogInRewardStruct* LoadLogInRewardData::SelectLogInRewardDataByID(int ID) const {
    const auto it = LogInRewardDataDic.find(ID);
    // The pointer leads into the map and holds until that day is removed or the map is cleared.
    if (it != LogInRewardDataDic.end()) return &it->second;
    engine::Log::error("查询的七日奖励字典中。不含有该ID——ErroID：" + std::to_string(ID));
    return nullptr;
}
