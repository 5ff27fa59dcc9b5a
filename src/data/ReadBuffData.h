#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "data/Buff_Data.h"
#include "data/DataStruct.h"
#include "data/TableRows.h"
#include "engine/core/Component.h"

// One row of the buff table.
struct BUFFDataStruct {
    int ID = 0;
    int Type = 0;
    int Function_type = 0;  // 3: the handbook reads Chance instead of Number
    DataStruct::Buff_Type Function{};
    int Duration = 0;     // seconds for timed sources; 0 without time limit
    float Chance = 0;     // file value / 10000
    int Number_type = 0;  // 1: Number is a fraction of a percentage; 2: Number * 10000 is a flat amount
    float Number = 0;     // file value / 10000
};

// Adds a buff row to its kind's entry of `sum`: type 1 to the percent part, type 2 as Number × 10000 to
// the flat part; other types add nothing. A kind missing from `sum` is added; a kind no sum holds adds
// nothing.
void AddBuffRow(BuffSum& sum, const BUFFDataStruct& row);

// The buff table. Loads when it is created.
class ReadBuffData : public engine::Component {
public:
    static ReadBuffData* _instance;

    std::string FilePath;
    RowList<BUFFDataStruct> _data_list;

    ~ReadBuffData() override;
    void created() override;

    void ReadBuffDataFile();
    // The first row with this ID, or nullptr. Found through an index of the rows by ID, which takes in
    // the rows added since it was last used (rows are only added, or all cleared, as in created).
    const BUFFDataStruct* GetDataByID(int ID) const;
    // The buff's display line: its name, ": " (type 1) or ":" and a line break, and its signed value.
    // ID 0 gives the "noWay" text; an unknown ID gives "".
    std::string GetBuffDesc(int ID, int type) const;
    // Different after each change of the rows and from any other table's (NextLoadStamp).
    uint64_t LoadStamp() const { return loadStamp_; }

private:
    uint64_t loadStamp_ = 0;
    mutable std::unordered_map<int, size_t> firstRowById_;
    mutable size_t indexedRows_ = 0;
};
