#pragma once

#include <cstdint>
#include <string>

#include "data/TableRows.h"
#include "engine/core/Component.h"

// One title rank.
struct TyrrakDataStruct {
    int ID = 0;
    int Level = 0;
    int64_t Gold = 0;
    int Project_1 = 0;  // the project (TyrrakProjectDataStruct::ID) this rank brings
};

// The title-rank table. Loads when it is created.
class ReadTyrrakData : public engine::Component {
public:
    static ReadTyrrakData* _instance;

    std::string FilePath;
    RowList<TyrrakDataStruct> _data_list;

    ~ReadTyrrakData() override;
    void created() override;

    void ReadTyrrakDataFile();
    const TyrrakDataStruct* GetDataByLevel(int level) const;
    // Its size is the number of ranks.
    const RowList<TyrrakDataStruct>& GetAllTyrrak() const { return _data_list; }
};
