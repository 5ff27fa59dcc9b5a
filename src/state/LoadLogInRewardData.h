#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"

// One day of the login rewards: parallel lists of reward codes and their amounts or chest ids.
struct LogInRewardStruct {
    std::vector<int> Type;
    std::vector<int> Num;
};

// The login-reward table: days 1 to 7 of the seven-day rewards, 30 and 31 the social-login rewards.
// Loads when it first starts.
class LoadLogInRewardData : public engine::Component {
public:
    static LoadLogInRewardData* _instance;

    std::map<int, LogInRewardStruct> LogInRewardDataDic;

    ~LoadLogInRewardData() override;
    void created() override;
    void started() override;

    // The day's rewards; nullptr (and a log line) for a day not in the table.
    const LogInRewardStruct* SelectLogInRewardDataByID(int ID) const;
};
