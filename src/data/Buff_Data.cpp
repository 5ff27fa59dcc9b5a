#include "data/Buff_Data.h"

BuffSum MakeEmptyBuffSum() {
    // Built once: a sum sits in place, so each new one is a copy of this.
    static const BuffSum empty = [] {
        BuffSum sum;
        for (int kind = 1; kind <= DataStruct::kBuffTypeCount; ++kind) {
            const auto type = static_cast<DataStruct::Buff_Type>(kind);
            sum.emplace(type, Buff_Data(type, 0, 0));
        }
        return sum;
    }();
    return empty;
}
