#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataStruct.h"
#include "data/EquipOpenStruct.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One row of the skill table: one skill kind at one level.
struct SkillDataStruct {
    int ID = 0;
    DataStruct::Skill_Type Type = DataStruct::NULL_;
    int Level = 0;
    int Type2 = 0;
    int ATK = 0;
    int ATKType = 0;
    int64_t Attack = 0;
    float Range = 0;   // file value / 1000
    float CDTime = 0;  // cool-down in seconds
    int Number = 0;
    int Diamonds = 0;
    int Piece = 0;
    int TypeId = 0;
    std::string Icon;
    std::vector<int> BuffID;  // buff-table ids, zeros dropped
    // Written by the skill's user just before each cast; the row keeps the last cast's values.
    float buffper = 0;
    float buffAdd = 0;
};

// The skill table and the skill-bar slot rules. Loads when it is created.
class ReadSkillData : public engine::Component {
public:
    static ReadSkillData* _instance;

    std::string FilePath;
    RowList<SkillDataStruct> _data_list;
    EquipOpenConfig skillEquipConfig;

    ~ReadSkillData() override;
    void created() override;

    void ReadSkillDataFile();

    SkillDataStruct* GetData(int id);
    SkillDataStruct* GetData(DataStruct::Skill_Type type, int level);
    const RowList<SkillDataStruct>& GetAllData() const { return _data_list; }
    // The distinct kinds in order of first appearance.
    std::vector<DataStruct::Skill_Type> GetAllType() const;
};
