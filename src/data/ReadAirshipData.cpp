/*
 * Loads the enemy airship table during creation and serves its rows by ID. The lookup hands out
 * pointers into the table, not copies, so a caller must not keep one past the clearing of the
 * rows.
 */
#include "data/ReadAirshipData.h"

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadAirshipData* ReadAirshipData::_instance = nullptr;

int AirShipDataStruct::GetRewardChestID() const {
    return PickWeightedID(ChestID);
}

ReadAirshipData::~ReadAirshipData() {
    if (_instance == this) _instance = nullptr;
}

void ReadAirshipData::created() {
    _instance = this;
    // The loader only appends, so the rows are emptied first; otherwise a second creation would
    // double them.
    _data_list.clear();
    FilePath = "Xml/飞船表";
    ReadPlanetDataFile();
}

void ReadAirshipData::ReadPlanetDataFile() {
    engine::Log::info("ReadPlanetDataFile BEGIN");
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        AirShipDataStruct airship;
        airship.ID = row.GetIntValue("ID");
        airship.Key = row.GetStringValue("Key");
        airship.Type = row.GetIntValue("Type");
        airship.HP = row.GetLongValue("HP");
        airship.Profit = row.GetLongValue("Profit");
        airship.PeopleNumber = row.GetIntValue("PeopleNumber");
        airship.Size = row.GetIntValue("Size");
        airship.speed = row.GetFloatValue("speed");
        airship.Atkmodle = row.GetIntValue("Atkmodle");
        airship.resID = row.GetIntValue("resID");
        airship.ChestID = row.PairList("ChestID");
        _data_list.push_back(airship);
    });
    // A BEGIN in the log without this line means that the load did not complete.
    if (loaded) engine::Log::info("ReadPlanetDataFile COMPLETE");
}

const AirShipDataStruct* ReadAirshipData::SelectAirshipDataWithID(int ID) const {
    // Scans in table order, so the first of several rows with the same ID is the one found.
    const AirShipDataStruct* airship =
        FindFirstRow(_data_list, [&](const AirShipDataStruct& row) { return row.ID == ID; });
    if (!airship) engine::Log::error(" SelectAirshipDataWithID : Not Found data ID = " + std::to_string(ID));
    return airship;
}
