/*
 * Finds or adds a step's pairs by linear probing, in slots that reset must have made first.
 */
#include "engine/physics/PairTable.h"

#include <algorithm>
#include <bit>

namespace engine {

void PairTable::reset(size_t pairs) {
    // At most half full, so that probes stay short.
    const size_t size = std::bit_ceil(std::max<size_t>(16, 2 * pairs));
    // Cleared slots carry stamp 0, so a stamp that wrapped to 0 would make them look taken.
    if (++stamp_ == 0 || slots_.size() < size) {
        slots_.assign(std::max(size, slots_.size()), Entry{});
        stamp_ = 1;
    }
}

PairTable::Entry& PairTable::operator[](const PairKey& key) {
    const uint64_t mixed = (uint64_t{key.first} << 32 | key.second) * 0x9E3779B97F4A7C15ull ^
                           uint64_t { key.trigger } * 0xC2B2AE3D27D4EB4Full;
    const size_t mask = slots_.size() - 1;
    // The mask wraps the probe since sizes are powers of two (20 pairs: 64 slots, mask 63); a free
    // slot ends it.
    for (size_t at = (mixed >> 32) & mask;; at = (at + 1) & mask) {
        Entry& entry = slots_[at];
        if (entry.stamp != stamp_) {
            entry = {key, stamp_, kNone, kNone};
            return entry;
        }
        if (entry.key == key) return entry;
    }
}

}  // namespace engine
