/*
 * Loads the event-trigger rows into a list on creation and serves them by ID through a linear
 * search. Created sets FilePath before calling the reader, which takes the resource name from
 * there.
 */
#include "data/ReadEventData.h"

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadEventData* ReadEventData::_instance = nullptr;

ReadEventData::~ReadEventData() {
    if (_instance == this) _instance = nullptr;
}

void ReadEventData::created() {
    _instance = this;
    _data_list.clear();
    FilePath = "Xml/事件触发表";
    ReadTyrrakDataFile();
}

void ReadEventData::ReadTyrrakDataFile() {
    engine::Log::info("事件触发表 BEGIN");
    // A row is appended only after all five cells parse, so a bad cell never leaves a half-filled
    // trigger behind.
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        EventDataStruct trigger;
        trigger.ID = row.StrictInt("ID");
        trigger.Type = static_cast<DataStruct::Event_Type::Value>(row.StrictInt("Type"));
        trigger.Number = row.StrictInt("Number");
        trigger.Time = row.StrictInt("Time");
        trigger.Action = row.StrictInt("Action");
        _data_list.push_back(trigger);
    });
    if (loaded) engine::Log::info("事件触发表 COMPLETE");
}

const EventDataStruct* ReadEventData::GetData(int ID) const {
    return FindFirstRow(_data_list, [&](const EventDataStruct& row) { return row.ID == ID; });
}
