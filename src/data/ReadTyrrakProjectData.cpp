/*
 * Gathers table rows that share an ID into one project record with parallel lists for buff, gold
 * and damage, then looks up projects and the buff row of a given level. Created clears the records
 * and starts the load; the stamp moves on both at the clearing and after a successful fill.
 * GetBuffID goes through ReadBuffData::_instance, so that component must exist by the time it is
 * called.
 */
#include "data/ReadTyrrakProjectData.h"

#include <map>
#include <stdexcept>

#include "data/ReadBuffData.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadTyrrakProjectData* ReadTyrrakProjectData::_instance = nullptr;

ReadTyrrakProjectData::~ReadTyrrakProjectData() {
    if (_instance == this) _instance = nullptr;
}

void ReadTyrrakProjectData::created() {
    _instance = this;
    _data_list.clear();
    loadStamp_ = NextLoadStamp();
    FilePath = "Xml/Tyrrak选项表";
    ReadTyrrakProjectDataFile();
}

void ReadTyrrakProjectData::ReadTyrrakProjectDataFile() {
    engine::Log::info("ReadTyrrakProjectDataFile BEGIN");
    // Records in order of their ID's first row, published only once every row has been read.
    std::vector<TyrrakProjectDataStruct> records;
    std::map<int, size_t> recordOfID;
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        const int id = row.StrictInt("ID");
        const int content = row.StrictInt("Content");
        const int64_t gold = row.StrictInt("Gold");
        const int dps = row.StrictInt("dps");
        // For the IDs 1001, 1002, 1001 the map gives 0, 1, 0, so the third row extends the first
        // record and becomes its level 2.
        const auto [found, added] = recordOfID.try_emplace(id, records.size());
        if (added) records.emplace_back().ID = id;
        TyrrakProjectDataStruct& record = records[found->second];
        record._buff_list.push_back(content);
        record._buff_gold.push_back(gold);
        record._buff_dps.push_back(dps);
    });
    if (!loaded) return;
    // Replacing the rows invalidates row pointers handed out earlier, so the stamp has to change
    // along with them.
    _data_list.assign(records.begin(), records.end());
    loadStamp_ = NextLoadStamp();
    engine::Log::info("ReadTyrrakProjectDataFile COMPLETE");
}

const TyrrakProjectDataStruct* ReadTyrrakProjectData::GetDataByID(int ID) const {
    return FindFirstRow(_data_list, [&](const TyrrakProjectDataStruct& row) { return row.ID == ID; });
}

std::vector<DataStruct::Buff_Type> ReadTyrrakProjectData::GetAllType() const {
    std::vector<DataStruct::Buff_Type> types;
    for (const auto& record : _data_list)
        types.push_back(static_cast<DataStruct::Buff_Type>(record.ID - 1000));
    return types;
}

const BUFFDataStruct* ReadTyrrakProjectData::GetBuffID(int ID, int level) const {
    const TyrrakProjectDataStruct* record = GetDataByID(ID);
    if (!record) return nullptr;
    // The project is looked up first, so an unknown ID gives nullptr whatever the level. Level 1
    // is element 0.
    if (level < 1 || level > static_cast<int>(record->_buff_list.size()))
        throw std::out_of_range("project " + std::to_string(ID) + " has no level " + std::to_string(level));
    return ReadBuffData::_instance->GetDataByID(record->_buff_list[level - 1]);
}
