/*
 * Loads the constellation rows on creation and finds them by ID, and separately maps a planet
 * number to a constellation ID by fixed bounds that do not consult the table.
 */
#include "data/ReadGalaxyMapData.h"

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadGalaxyMapData* ReadGalaxyMapData::_instance = nullptr;

ReadGalaxyMapData::~ReadGalaxyMapData() {
    if (_instance == this) _instance = nullptr;
}

void ReadGalaxyMapData::created() {
    _instance = this;
    _data_list.clear();
    FilePath = "Xml/图鉴表";
    ReadGalaxyMapDataFile();
}

void ReadGalaxyMapData::ReadGalaxyMapDataFile() {
    engine::Log::info("ReadGalaxyMapDataFile BEGIN");
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        GalaxyMapDataStruct constellation;
        constellation.ID = row.StrictInt("ID");
        constellation.Number = row.StrictInt("Number");
        constellation.Content = row.StrictInt("Content");
        _data_list.push_back(constellation);
    });
    if (loaded) engine::Log::info("ReadGalaxyMapDataFile COMPLETE");
}

const GalaxyMapDataStruct* ReadGalaxyMapData::GetDataByID(int ID) const {
    return FindFirstRow(_data_list, [&](const GalaxyMapDataStruct& row) { return row.ID == ID; });
}

int ReadGalaxyMapData::GetGalaxyID(int number) {
    // The first planet number of each next constellation.
    constexpr int kBounds[] = {9, 20, 39, 44, 54, 61};
    // The bounds ascend, so the first one above the number decides: 8 gives 1001, 9 gives 1002, 60
    // gives 1006, and 61 passes them all and gives 0. Numbers below 9, zero and negatives
    // included, fall to 1001.
    for (int i = 0; i < 6; ++i)
        if (number < kBounds[i]) return 1001 + i;
    return 0;
}
