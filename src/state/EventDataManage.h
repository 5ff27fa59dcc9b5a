#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/DataStruct.h"
#include "engine/core/Component.h"
#include "state/SaveJson.h"

// One running event buff: a boost of a buff row until a local time.
struct EventSaveData {
    int buff_id = 0;
    std::string target_time;  // local time at which it ends

    bool IsOverdue() const;
    // Seconds until it ends, 0 once overdue.
    double RemainingTime() const;
};
SAVE_JSON_RECORD(EventSaveData, buff_id, target_time)

// The timed event buffs (the boosts granted after a rewarded video), running on while the app is closed.
class EventDataManage : public engine::Component {
public:
    static constexpr const char* kSaveFile = "EventJsonData.json";
    static EventDataManage* _instance;

    std::vector<EventSaveData> _save_list;
    std::map<DataStruct::Buff_Type, float> _buff_list;  // the amount of each running buff's kind

    ~EventDataManage() override;
    void created() override;
    void started() override;

    // Loads the running buffs; those already over are dropped.
    void LoadData();
    void SaveData();
    // Starts a buff for its row's Duration, or extends a running one by it: from its end time, or from
    // now when that has passed. A buff id without a row does nothing.
    void AddEventBuff(int id);
    EventSaveData* GetBuffData(int id);
    void DeleBuffData(int id);
};
