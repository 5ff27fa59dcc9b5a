#include "engine/physics/PairTable.h"

#include <algorithm>
#include <bit>

namespace engine {

void PairTable::reset(size_t pairs) {
    // At most half full, so that probes stay short.
    slots_.assign(std::bit_ceil(std::max<size_t>(16, 2 * pairs)), Entry{});
}

PairTable::Entry& PairTable::operator[](const PairKey& key) {
    const uint64_t mixed = reinterpret_cast<uintptr_t>(key.first) * 0x9E3779B97F4A7C15ull ^
                           (reinterpret_cast<uintptr_t>(key.second) + key.trigger) * 0xC2B2AE3D27D4EB4Full;
    const size_t mask = slots_.size() - 1;
    for (size_t at = (mixed >> 32) & mask;; at = (at + 1) & mask) {
        Entry& entry = slots_[at];
        if (entry.key == key) return entry;
        if (entry.key.first == nullptr) {
            entry.key = key;
            return entry;
        }
    }
}

}  // namespace engine
