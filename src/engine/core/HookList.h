#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RunStates.h"

namespace engine {

class Component;

// The components on one hook's list, in creation order, each with its run state's slot. The slots and the
// components lie in two arrays, so that a pass reads 12 bytes a component. A component let go is found by
// its slot and left on the list with no slot (RunStates::kNoSlot never runs), so that letting go reads no
// run state and moves no entry most of the time. Beside them, a bit an entry says whether its component
// runs (RunStates::runs), kept by the engine as the run states change, so that a pass skips those that do
// not 64 at a time. The entries let go cost a pass nothing, so they leave in one pass over the slots only
// once they are half the list.
class HookList {
public:
    size_t size() const { return slots_.size(); }
    uint32_t slot(size_t at) const { return slots_[at]; }
    // Only of an entry that runs: that of one let go is freed.
    Component& component(size_t at) const { return *components_[at]; }
    // The run bits of entries 64 * word to 64 * word + 63, the first in the lowest bit.
    uint64_t runningWord(size_t word) const { return running_[word]; }

    void add(Component& component, uint32_t slot, bool runs) {
        const size_t at = slots_.size();
        if (at % 64 == 0) running_.push_back(0);
        if (places_.size() <= slot) places_.resize(slot + 1);
        places_[slot] = static_cast<uint32_t>(at);
        slots_.push_back(slot);
        components_.push_back(&component);
        setBit(at, runs);
    }
    // Whether the component in `slot`, which is on the list, runs now.
    void setRunning(uint32_t slot, bool runs) { setBit(places_[slot], runs); }
    // Lets go of the component in `slot`, which is on the list.
    void drop(uint32_t slot) {
        const size_t at = places_[slot];
        slots_[at] = RunStates::kNoSlot;
        setBit(at, false);
        firstDropped_ = std::min(firstDropped_, at);
        if (++dropped_ * 2 > slots_.size()) closeUp();
    }

private:
    bool bit(size_t at) const { return (running_[at / 64] >> (at % 64) & 1) != 0; }
    void setBit(size_t at, bool on) {
        const uint64_t mask = uint64_t{1} << (at % 64);
        running_[at / 64] = on ? running_[at / 64] | mask : running_[at / 64] & ~mask;
    }
    // Removes the entries let go, keeping the others in order.
    void closeUp() {
        size_t kept = firstDropped_;
        for (size_t at = kept, count = slots_.size(); at < count; ++at) {
            if (slots_[at] == RunStates::kNoSlot) continue;
            // The bit goes down to a place already read.
            setBit(kept, bit(at));
            slots_[kept] = slots_[at];
            components_[kept] = components_[at];
            places_[slots_[kept]] = static_cast<uint32_t>(kept);
            ++kept;
        }
        slots_.resize(kept);
        components_.resize(kept);
        running_.resize((kept + 63) / 64);
        if (kept % 64 != 0) running_.back() &= (uint64_t{1} << (kept % 64)) - 1;
        dropped_ = 0;
        firstDropped_ = SIZE_MAX;
    }

    std::vector<uint32_t> slots_;
    std::vector<Component*> components_;
    std::vector<uint64_t> running_;  // a bit an entry
    std::vector<uint32_t> places_;  // by run slot: the entry of the slot's component, while it is on the list
    size_t dropped_ = 0;            // entries with no slot
    size_t firstDropped_ = SIZE_MAX;  // the first of them
};

}  // namespace engine
