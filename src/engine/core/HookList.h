#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RunStates.h"

namespace engine {

class Component;

// The components on one hook's list, in creation order, each with its run state's slot and the order the
// engine registered it in (rising along the list). The slots and the components lie in two arrays, so that
// a pass reads 12 bytes a component. A component let go is found by its order and left on the list with
// no slot (RunStates::kNoSlot never runs); those entries leave in one pass over the slots once they are an
// eighth of the list, so that letting go reads no run state and moves no entry most of the time.
class HookList {
public:
    size_t size() const { return slots_.size(); }
    uint32_t slot(size_t at) const { return slots_[at]; }
    // Only of an entry that runs: that of one let go is freed.
    Component& component(size_t at) const { return *components_[at]; }

    // `order` is above that of every component on the list.
    void add(Component& component, uint32_t slot, uint64_t order) {
        slots_.push_back(slot);
        components_.push_back(&component);
        orders_.push_back(order);
    }
    // Lets go of the component registered as `order`, which is on the list.
    void drop(uint64_t order) {
        const auto at = std::lower_bound(orders_.begin(), orders_.end(), order) - orders_.begin();
        slots_[static_cast<size_t>(at)] = RunStates::kNoSlot;
        if (++dropped_ * 8 > slots_.size()) closeUp();
    }

private:
    // Removes the entries let go, keeping the others in order.
    void closeUp() {
        size_t kept = 0;
        for (size_t at = 0, count = slots_.size(); at < count; ++at) {
            if (slots_[at] == RunStates::kNoSlot) continue;
            slots_[kept] = slots_[at];
            components_[kept] = components_[at];
            orders_[kept] = orders_[at];
            ++kept;
        }
        slots_.resize(kept);
        components_.resize(kept);
        orders_.resize(kept);
        dropped_ = 0;
    }

    std::vector<uint32_t> slots_;
    std::vector<Component*> components_;
    std::vector<uint64_t> orders_;
    size_t dropped_ = 0;  // entries with no slot
};

}  // namespace engine
