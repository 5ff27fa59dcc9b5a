#pragma once

#include <string>

#include "data/DataStruct.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One event trigger: what the player must do on a planet to start a random event.
struct EventDataStruct {
    int ID = 0;  // a planet's Event_ID cell lists these
    DataStruct::Event_Type::Value Type = DataStruct::Event_Type::NULL_;
    int Number = 0;  // the target count
    int Time = 0;    // the time window in seconds; 0 = none
    int Action = 0;  // the event-action row it offers
};

// The event-trigger table. Loads when it is created.
class ReadEventData : public engine::Component {
public:
    static ReadEventData* _instance;

    std::string FilePath;
    RowList<EventDataStruct> _data_list;

    ~ReadEventData() override;
    void created() override;

    void ReadTyrrakDataFile();
    const EventDataStruct* GetData(int ID) const;
    const RowList<EventDataStruct>& GetAllData() const { return _data_list; }
};
