#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// Two colliders in the order of the step's parts, and whether they meet as a trigger pair.
struct PairKey {
    const Collider* first;
    const Collider* second;
    bool trigger;
    bool operator==(const PairKey&) const = default;
};

// The pairs of one physics step by key, in a hash table (open addressing) whose storage is kept from step
// to step: whether each touched before the step and which meeting of the step first met it.
class PairTable {
public:
    static constexpr uint32_t kNoMeeting = 0xFFFFFFFFu;
    struct Entry {
        PairKey key{nullptr, nullptr, false};  // first == nullptr: a free slot
        bool touchedBefore = false;
        uint32_t firstMeeting = kNoMeeting;
    };

    // Empties it, with room for `pairs` pairs.
    void reset(size_t pairs);
    // The entry of `key`, new (not touched before, no meeting) when the key was not there. It holds until
    // the next reset; no more keys than the reset made room for may be added.
    Entry& operator[](const PairKey& key);

private:
    std::vector<Entry> slots_;
};

}  // namespace engine
