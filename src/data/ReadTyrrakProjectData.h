#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataStruct.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

struct BUFFDataStruct;

// One title-rank project: all rows of one ID, the k-th of them describing level k.
struct TyrrakProjectDataStruct {
    int ID = 0;                       // the project's modifier kind is ID - 1000
    std::vector<int> _buff_list;      // buff-table id per level
    std::vector<int64_t> _buff_gold;  // gold cost per row
    std::vector<int> _buff_dps;       // damage bonus per level
};

// The title-rank project table. Loads when it is created.
class ReadTyrrakProjectData : public engine::Component {
public:
    static ReadTyrrakProjectData* _instance;

    std::string FilePath;
    RowList<TyrrakProjectDataStruct> _data_list;

    ~ReadTyrrakProjectData() override;
    void created() override;

    void ReadTyrrakProjectDataFile();
    const TyrrakProjectDataStruct* GetDataByID(int ID) const;
    // One modifier kind per project, in project order.
    std::vector<DataStruct::Buff_Type> GetAllType() const;
    // The buff row of project ID at `level`; nullptr for an unknown project or buff. A level outside 1 to
    // the project's row count throws std::out_of_range.
    const BUFFDataStruct* GetBuffID(int ID, int level) const;
    const RowList<TyrrakProjectDataStruct>& GetAllData() const { return _data_list; }
    // Different after each change of the rows (created clears them, ReadTyrrakProjectDataFile fills them)
    // and from any other table's, so that what is worked out from them can be kept until they change.
    uint64_t LoadStamp() const { return loadStamp_; }

private:
    uint64_t loadStamp_ = 0;
};
