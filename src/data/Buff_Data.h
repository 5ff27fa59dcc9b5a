#pragma once

#include <map>

#include "data/DataStruct.h"

// The total of one modifier: a summed fraction (0.1 = +10%) and a summed flat amount.
struct Buff_Data {
    DataStruct::Buff_Type buff_type = DataStruct::TAP_DAMAGE;
    float number_percent = 0;
    float number_value = 0;

    Buff_Data() = default;
    Buff_Data(DataStruct::Buff_Type type, float percent, float value)
        : buff_type(type), number_percent(percent), number_value(value) {}
};

// A buff sum: one entry per modifier kind.
using BuffSum = std::map<DataStruct::Buff_Type, Buff_Data>;

// A new sum with every one of the 34 kinds at zero, in ascending order.
BuffSum MakeEmptyBuffSum();
