#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/EquipOpenStruct.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One row of the ship-equipment (DF) table: one equipment kind at one level.
struct DFDataStruct {
    int ID = 0;
    std::string Key;  // the kind's key; all levels of one kind share it
    int Level = 0;
    float ATK = 0;
    float AOE = 0;  // file value * 0.001
    float Frequency = 0;
    int DPS = 0;
    int64_t Diamonds = 0;
    int Piece = 0;
    int Type = 0;
    int ATKType = 0;  // damage element of its shots
    int Default = 0;  // 1: starting equipment
    float speed = 0;
    int Atkmodle = 0;
    int resID = 0;
    int Atknumbers = 0;
    float ATKtimes = 0;
    float interval = 0;
};

// One missile resource. The reader fills id and the three paths; the firing code writes the rest into this
// shared row each time it prepares a projectile.
struct MissileData {
    int id = 0;
    std::string path;
    std::string efmuzzle;
    std::string efbaozha;
    int type = 0;
    std::string eftuowei;
    float damage = 0;
    float speed = 0;
    float radius = 0;
    float duration = 0;
    float dps = 0;
    int damagetype = 0;
    int damageAttri = 0;
};

// The ship equipment, the missile resources and the airship slot rules. Loads when it first starts; code
// run when components are created must not use it.
class ReadDFData : public engine::Component {
public:
    static ReadDFData* _instance;

    std::string FilePath;
    RowList<DFDataStruct> _data_list;
    RowList<MissileData> MissileDatas;
    EquipOpenConfig DFEquipConfig;

    ~ReadDFData() override;
    void created() override;
    void started() override;

    bool ReadDFDataFile();
    void ReadMissileData();

    const DFDataStruct* GetData(std::string_view DF_Key, int DF_Level) const;
    const DFDataStruct* GetData(int ID) const;
    const DFDataStruct* GetInitDFData() const;
    const RowList<DFDataStruct>& GetAllData() const { return _data_list; }
    // The level-1 rows, one per kind, in table order.
    std::vector<const DFDataStruct*> GetAllDF() const;
    MissileData* GetMissileDataById(int id);
    const RowList<MissileData>& GetAllMissile() const { return MissileDatas; }
};
