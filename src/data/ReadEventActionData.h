#pragma once

#include <string>

#include "data/DataStruct.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One event action: what a random event's button pays or costs and what the event does.
struct EventActionDataStruct {
    int ID = 0;
    DataStruct::Event_Button_Type::Value button_type = DataStruct::Event_Button_Type::NULL_;
    int button_number = 0;  // the gold or diamonds the button adds or spends
    DataStruct::Event_Action_Type::Value Action_type = DataStruct::Event_Action_Type::FREE;
    int Action_number = 0;
    int Time = 0;  // seconds the event waits; 0 = until answered
};

// The event-action table. Loads when it is created.
class ReadEventActionData : public engine::Component {
public:
    static ReadEventActionData* _instance;

    std::string FilePath;
    RowList<EventActionDataStruct> _data_list;

    ~ReadEventActionData() override;
    void created() override;

    void ReadTyrrakDataFile();
    const EventActionDataStruct* GetData(int ID) const;
    const RowList<EventActionDataStruct>& GetAllData() const { return _data_list; }
};
