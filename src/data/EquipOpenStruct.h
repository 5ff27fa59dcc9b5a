#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

// The unlock rule of one equip slot.
struct EquipOpenStruct {
    int open = 0;      // 1: open (empty) from the first start; otherwise locked
    int costType = 0;  // 2: pay costNum diamonds; 3: opens once costNum planets are conquered
    int costNum = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(EquipOpenStruct, open, costType, costNum)

// The slot rules of one kind of equipment, by slot index.
using EquipOpenConfig = std::map<int, EquipOpenStruct>;

// Reads a slot-rule resource: one JSON object whose member names are the slot indices. A missing or empty
// resource logs its message and leaves `config` empty. Either way the resource is recorded in the
// DataLoadReport with its slot count. Returns false only when the text does not read as rules (logged like
// a table failure), so the reader skips its later loading steps.
bool LoadLocalData(std::string_view resource, std::string_view missingMessage, std::string_view emptyMessage,
                   EquipOpenConfig& config);
