#pragma once

#include <string>
#include <vector>

#include "data/DataStruct.h"
#include "engine/core/Component.h"
#include "state/SaveJson.h"

// One condition of the planet under attack that starts a random event when met; kept in memory only.
struct EventLogData {
    int ID = 0;  // event-trigger row
    DataStruct::Event_Type::Value type = DataStruct::Event_Type::NULL_;
    std::string start_time = "null";  // "null" until its time window starts
    int duration = 0;                 // the window in seconds; 0 = none
    float complete_number = 0;
    int target_number = 0;
    bool is_complete = false;

    void InitLogData(int id);
    // One progress report.
    void CompleteData(float number);
};

// One pending random event, waiting to be answered in the events window.
struct EventActionData {
    int ID = 0;  // event-action row
    std::string start_time;
    int duration = 0;       // seconds; 0 = never expires
    std::string planet_id;  // "1001" to "1060", the planet it is shown on

    void InitActionData(int id);
    // Seconds left, never below 0.
    int GetRemainingTime() const;
    // Pays or takes the button's gold or diamonds.
    void GetButtonReward() const;
};
SAVE_JSON_RECORD(EventActionData, ID, start_time, duration, planet_id)

// The random events: the conditions tracked on the planet under attack, the pending events they started,
// and the conditions met for good.
class EventActionDataManage : public engine::Component {
public:
    static constexpr const char* kActionFile = "EventActionDataJsonData.json";
    static constexpr const char* kCompleteFile = "EventCompleteDataJsonData.json";
    static EventActionDataManage* _instance;

    std::vector<EventLogData> _eventLogDataList;
    std::vector<EventActionData> _eventActionDataList;
    std::vector<int> _completeLogData;
    bool Is_Lock_Event = false;

    ~EventActionDataManage() override;
    void created() override;
    void started() override;

    void LoadEventLogData();
    void LoadEventActionData();
    void SaveEventActionData();
    void SaveEventLogData();

    // Tracks the conditions of the planet under attack afresh.
    void InitEventLogData();
    void AddEventLogData(int id);
    void AddEventLogCompleteNumber(DataStruct::Event_Type::Value kind, float number);
    void AddEventActionData(int id);
    void CompleteLogData(int id);
    bool IsPending(int id) const;
    // Drops the timed events whose time is over (unsaved), then gives the rest.
    std::vector<EventActionData> GetEventActionCount();
    void RemoveEventActionData(int id);
    void LockEvent() { Is_Lock_Event = true; }
};
