/*
 * Loads the counselor equipment settings and then the counselor table during creation, and finds
 * rows by id or by key and level. A counselor has a row per level, tied together by Key, so an id
 * names one level of a counselor and not the counselor as a whole.
 */
#include "data/ReadCounselorData.h"

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadCounselorData* ReadCounselorData::_instance = nullptr;

ReadCounselorData::~ReadCounselorData() {
    if (_instance == this) _instance = nullptr;
}

void ReadCounselorData::created() {
    _instance = this;
    _data_list.clear();
    // The settings come first, and if they fail to load the table is not read at all: it stays
    // empty and both GetData lookups give nullptr.
    if (!LoadLocalData("Json/CounselorEquip", "CounselorEquip.json文件不存在",
                       "CounselorEquip.json文件内容为空", CounselorEquipConfig))
        return;
    FilePath = "Xml/顾问表";
    ReadSkillDataFile();
}

void ReadCounselorData::ReadSkillDataFile() {
    engine::Log::info("ReadCounselorDataFile BEGIN");
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        CounselorDataStruct counselor;
        counselor.ID = row.GetIntValue("ID");
        counselor.Key = row.PlainText("Key");
        counselor.Level = row.GetIntValue("Level");
        counselor.Type = row.GetIntValue("Type");
        counselor.EFFECT = row.GetIntValue("EFFECT");
        counselor.Increase = row.GetIntValue("increase");
        counselor.Diamonds = row.GetIntValue("Diamonds");
        counselor.Piece = row.GetIntValue("Piece");
        _data_list.push_back(counselor);
    });
    if (loaded) engine::Log::info("ReadCounselorDataFile COMPLETE");
}

const CounselorDataStruct* ReadCounselorData::GetData(std::string_view key, int level) const {
    // Key is compared as text, so "1" and "01" are different counselors; both key and level must
    // match.
    return FindFirstRow(_data_list,
                        [&](const CounselorDataStruct& row) { return row.Key == key && row.Level == level; });
}

const CounselorDataStruct* ReadCounselorData::GetData(int id) const {
    return FindFirstRow(_data_list, [&](const CounselorDataStruct& row) { return row.ID == id; });
}

std::vector<const CounselorDataStruct*> ReadCounselorData::GetAllCounselor() const {
    // The level 1 row stands for its counselor, which keeps the higher levels from listing it
    // again; a key without such a row is left out.
    return SelectRows(_data_list, [](const CounselorDataStruct& row) { return row.Level == 1; });
}
