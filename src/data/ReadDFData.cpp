/*
 * Fills two row lists, ship equipment and missile resources, from XML tables and the slot rules
 * from a JSON resource, then answers lookups by scanning the lists. Created publishes the instance
 * and empties the lists; the loading waits for started, which runs three steps in order and goes
 * no further when one of the first two fails. Both readers take the resource name from FilePath,
 * so it must be set just before each call.
 */
#include "data/ReadDFData.h"

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadDFData* ReadDFData::_instance = nullptr;

ReadDFData::~ReadDFData() {
    // A newer component may have taken over _instance, so only the current holder clears it.
    if (_instance == this) _instance = nullptr;
}

void ReadDFData::created() {
    _instance = this;
    _data_list.clear();
    MissileDatas.clear();
}

void ReadDFData::started() {
    if (!LoadLocalData("Json/AirshipEquip", "AirshipEquip.json文件不存在", "AirshipEquip.json文件内容为空",
                       DFEquipConfig))
        return;
    FilePath = "Xml/飞船装备";
    // When the equipment table fails, the missile list stays empty, while the equipment rows read
    // before the bad one remain in _data_list.
    if (!ReadDFDataFile()) return;
    FilePath = "Xml/导弹资源表";
    ReadMissileData();
}

bool ReadDFData::ReadDFDataFile() {
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        DFDataStruct df;
        df.ID = row.GetIntValue("ID");
        df.Key = row.GetStringValue("Key");
        df.Level = row.GetIntValue("Level");
        df.ATK = row.GetFloatValue("ATK");
        // The file holds whole thousandths: 1500 becomes 1.5.
        df.AOE = row.GetIntValue("AOE") * 0.001f;
        df.Frequency = row.GetFloatValue("Frequency");
        df.DPS = row.GetIntValue("DPS");
        df.Diamonds = row.GetLongValue("Diamonds");
        df.Piece = row.GetIntValue("Piece");
        df.Type = row.GetIntValue("Type");
        // The name must match the table's own spelling; a name the row lacks would read as 0
        // without an error.
        df.ATKType = row.GetIntValue("ATKtpye");
        df.Default = row.GetIntValue("Default");
        df.speed = row.GetFloatValue("speed");
        df.Atkmodle = row.GetIntValue("Atkmodle");
        df.resID = row.GetIntValue("resID");
        df.Atknumbers = row.GetIntValue("Atknumbers");
        df.ATKtimes = row.GetFloatValue("ATKtimes");
        df.interval = row.GetFloatValue("interval");
        _data_list.push_back(df);
    });
    if (loaded) engine::Log::info("ReadDFDataFile");
    return loaded;
}

void ReadDFData::ReadMissileData() {
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        MissileData missile;
        missile.id = row.GetIntValue("id");
        missile.path = row.PlainText("path");
        missile.efmuzzle = row.PlainText("efmuzzle");
        missile.efbaozha = row.PlainText("efbaozha");
        MissileDatas.push_back(missile);
    });
    if (loaded) engine::Log::info("ReadMissileDataFile");
}

const DFDataStruct* ReadDFData::GetData(std::string_view DF_Key, int DF_Level) const {
    return FindFirstRow(_data_list,
                        [&](const DFDataStruct& row) { return row.Key == DF_Key && row.Level == DF_Level; });
}

const DFDataStruct* ReadDFData::GetData(int ID) const {
    return FindFirstRow(_data_list, [&](const DFDataStruct& row) { return row.ID == ID; });
}

const DFDataStruct* ReadDFData::GetInitDFData() const {
    return FindFirstRow(_data_list, [](const DFDataStruct& row) { return row.Default == 1; });
}

std::vector<const DFDataStruct*> ReadDFData::GetAllDF() const {
    return SelectRows(_data_list, [](const DFDataStruct& row) { return row.Level == 1; });
}

// The row is returned writable and in place, so a change made through it is seen by later lookups
// of the same id; nullptr when no row has the id.
MissileData* ReadDFData::GetMissileDataById(int id) {
    return FindFirstRow(MissileDatas, [&](const MissileData& row) { return row.id == id; });
}
