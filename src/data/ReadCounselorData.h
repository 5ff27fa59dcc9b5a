#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/EquipOpenStruct.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One row of the counselor table: one counselor at one level.
struct CounselorDataStruct {
    int ID = 0;
    std::string Key;  // all levels of one counselor share it
    int Level = 0;
    int Type = 0;
    int EFFECT = 0;  // buff-table id granted while equipped
    int Increase = 0;
    int Diamonds = 0;
    int Piece = 0;
};

// The counselor table and the counselor slot rules. Loads when it is created.
class ReadCounselorData : public engine::Component {
public:
    static ReadCounselorData* _instance;

    std::string FilePath;
    RowList<CounselorDataStruct> _data_list;
    EquipOpenConfig CounselorEquipConfig;

    ~ReadCounselorData() override;
    void created() override;

    void ReadSkillDataFile();

    const CounselorDataStruct* GetData(std::string_view key, int level) const;
    const CounselorDataStruct* GetData(int id) const;
    const RowList<CounselorDataStruct>& GetAllData() const { return _data_list; }
    // The level-1 rows, one per counselor, in table order.
    std::vector<const CounselorDataStruct*> GetAllCounselor() const;
};
