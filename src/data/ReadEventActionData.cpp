/*
 * Reads the event-action rows from XML as soon as the component is created and finds them by ID.
 * Every cell is read strictly, so one missing or malformed number ends the load, is logged and
 * recorded by the loader, and leaves the rows before it in the list.
 */
#include "data/ReadEventActionData.h"

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadEventActionData* ReadEventActionData::_instance = nullptr;

ReadEventActionData::~ReadEventActionData() {
    if (_instance == this) _instance = nullptr;
}

void ReadEventActionData::created() {
    _instance = this;
    _data_list.clear();
    FilePath = "Xml/事件行为表";
    ReadTyrrakDataFile();
}

void ReadEventActionData::ReadTyrrakDataFile() {
    engine::Log::info("事件行为表 BEGIN");
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        EventActionDataStruct action;
        action.ID = row.StrictInt("ID");
        action.button_type = static_cast<DataStruct::Event_Button_Type::Value>(row.StrictInt("button_type"));
        action.button_number = row.StrictInt("button_number");
        action.Action_type = static_cast<DataStruct::Event_Action_Type::Value>(row.StrictInt("Action_type"));
        action.Action_number = row.StrictInt("Action_number");
        action.Time = row.StrictInt("Time");
        _data_list.push_back(action);
    });
    // LoadXmlTable reports a failure itself, so a BEGIN without COMPLETE in the log marks a table
    // that stopped early.
    if (loaded) engine::Log::info("事件行为表 COMPLETE");
}

const EventActionDataStruct* ReadEventActionData::GetData(int ID) const {
    return FindFirstRow(_data_list, [&](const EventActionDataStruct& row) { return row.ID == ID; });
}
