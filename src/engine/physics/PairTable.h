#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Two of a physics step's parts by their places in it, first < second, and whether they meet as a trigger
// pair.
struct PairKey {
    uint32_t first;
    uint32_t second;
    bool trigger;
    bool operator==(const PairKey&) const = default;
};

// The pairs of one physics step by key, in a hash table (open addressing) whose storage is kept from step
// to step: where each was among the pairs touching before the step and which meeting of the step first met
// it. A reset marks every slot free by moving to a new stamp, so it touches the storage only when it grows.
class PairTable {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    struct Entry {
        PairKey key{0, 0, false};
        uint32_t stamp = 0;  // the reset it was added after; any other: a free slot
        uint32_t touchedBefore = kNone;
        uint32_t firstMeeting = kNone;
    };

    // Empties it, with room for `pairs` pairs.
    void reset(size_t pairs);
    // The entry of `key`, new (not touched before, no meeting) when the key was not there. It holds until
    // the next reset; no more keys than the reset made room for may be added.
    Entry& operator[](const PairKey& key);

private:
    std::vector<Entry> slots_;
    uint32_t stamp_ = 0;
};

}  // namespace engine
