#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/Buff_Data.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"

class EventActionDataManage;
class EventDataManage;
class GalaxyMapManage;
class PlanentDataMaganer;
class ReadAchievementManage;
class ReadChestManage;
class ReadCounselorManage;
class ReadSkillManage;
class TyrrakDataManage;
class UnlockDFManager;

// The player data hub: the wallet, the planet ids, the daily state, the offline stamp with the offline and
// online income, and the summed modifiers. Scalars are saved in the preference store as they change.
class PlayerDataManager : public engine::Component {
public:
    static PlayerDataManager* _instance;
    // Install times (Unix seconds) below this belong to old-version players.
    static constexpr int64_t kOldVersionInstallTime = 1559728801;

    // Development setting: clears the whole preference store when the hub is created. Off in every build.
    bool deleteAllKey = false;

    int64_t GoldCoin = 0;
    int32_t Diamond = 0;
    int LastPlanetID = 0;         // 0 = none
    std::string CurrentPlanetID;  // decimal id of the planet under attack; "" = none
    std::string offline_time = "0";
    int SignDay = 0;
    std::string SignDayTime = "0";
    bool Is_ReceiveSignDay = false;
    std::string lastTime = "0";
    bool is_new_sign = false;
    bool isOldVersionPlayer = false;

    ReadSkillManage* readSkillManage = nullptr;
    TyrrakDataManage* tyrrakDataManage = nullptr;
    UnlockDFManager* unlockDFManager = nullptr;
    PlanentDataMaganer* planentDataMaganer = nullptr;
    ReadCounselorManage* readCounselorManage = nullptr;
    GalaxyMapManage* galaxyMapManage = nullptr;
    ReadChestManage* readChestManage = nullptr;
    EventActionDataManage* eventActionDataManage = nullptr;
    EventDataManage* eventDataManage = nullptr;
    ReadAchievementManage* readAchievementManage = nullptr;

    ~PlayerDataManager() override;
    void created() override;
    void started() override;

    // Adds gold (negative spends). A gain is raised by the coin buff.
    void ChangeGold(int64_t number);
    // Adds diamonds (negative spends); no modifier applies. The amount is 64-bit so that a price is never
    // narrowed on its way; the balance is held at the ends of its 32-bit range.
    void ChangeDiamond(int64_t number);
    BuffSum GetAllBuffData() const;
    // Opens the equip slots of every collection that the conquered planets unlock; called after a conquest.
    void CheckEquipOpen();

    void UpdateCurrentPlanetID(const std::string& CurrentID);
    void UpdateLastPlanetID(int lastID);

    int GetSignDay() const { return SignDay; }
    bool Is_Receive() const { return Is_ReceiveSignDay; }
    bool Is_NewGame_EveryDay() const { return is_new_sign; }
    void ReceiveSignDay();

    // The gold earned while away; also (re)starts the online income.
    int64_t GetOfflineGold();
    // Seconds since the last offline stamp: at most 8 hours, never negative.
    double ComputeOffLine() const;
    void StarOfflineTime();
    void StopOfflineTime();
    // Saves the current local time as the offline stamp.
    void StampOfflineTime();

    // Loads "MainScene"; called once, 2 s after the hub is created.
    void LoadingMainScene();

private:
    engine::Routine OfflineStampRoutine();
    engine::Routine OnlineIncomeRoutine(double firstWait);
    // The passed planets' output with the occupation-earnings buff: (output + v) x (1 + p), per minute.
    long double OccupyOutputPerMinute() const;
    // The offline stamp's text of `now`, within the years its text form holds.
    static std::string StampText(engine::DateTime now);
    int64_t TodayNumber() const;
    void CountSignDay();
    void RecordLastDay();
    void NewDayRollover();
    void ShowGoldGain(int64_t amount);

    std::optional<engine::RoutineId> offlineStamp_;
    std::optional<engine::RoutineId> onlineIncome_;
};

// A gold amount truncated toward zero into 64 bits; amounts beyond the range are held at its ends.
int64_t SaturatedGold(long double amount);
