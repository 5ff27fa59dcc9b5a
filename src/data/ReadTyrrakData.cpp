/*
 * Loads the title ranks on creation and finds one by its level. The lookup goes by the Level cell
 * and not by position, so the rows may stand in any order; the first match wins and an unknown
 * level gives nullptr.
 */
#include "data/ReadTyrrakData.h"

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadTyrrakData* ReadTyrrakData::_instance = nullptr;

ReadTyrrakData::~ReadTyrrakData() {
    if (_instance == this) _instance = nullptr;
}

void ReadTyrrakData::created() {
    _instance = this;
    _data_list.clear();
    FilePath = "Xml/Tyrrak表";
    ReadTyrrakDataFile();
}

void ReadTyrrakData::ReadTyrrakDataFile() {
    engine::Log::info("ReadTyrrakDataFile BEGIN");
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        TyrrakDataStruct rank;
        rank.ID = row.StrictInt("ID");
        rank.Level = row.StrictInt("Level");
        // Read as 64 bits, so amounts above 2147483647 load instead of failing.
        rank.Gold = row.StrictLong("Gold");
        rank.Project_1 = row.StrictInt("Project_1");
        _data_list.push_back(rank);
    });
    if (loaded) engine::Log::info("ReadTyrrakDataFile COMPLETE");
}

const TyrrakDataStruct* ReadTyrrakData::GetDataByLevel(int level) const {
    return FindFirstRow(_data_list, [&](const TyrrakDataStruct& row) { return row.Level == level; });
}
