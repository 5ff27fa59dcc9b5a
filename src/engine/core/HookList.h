#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RunStates.h"

namespace engine {

class Component;

// The components on one hook's list, in creation order, each with its run state's slot. The slots and the
// components lie in two arrays, so that a pass reads 12 bytes a component, and letting go reads only the
// slots of those that stay.
class HookList {
public:
    size_t size() const { return slots_.size(); }
    uint32_t slot(size_t at) const { return slots_[at]; }
    Component& component(size_t at) const { return *components_[at]; }

    void add(Component& component, uint32_t slot) {
        slots_.push_back(slot);
        components_.push_back(&component);
    }
    // Drops the components whose objects are destroyed, keeping the others in order.
    void dropGone(const RunStates& states) {
        size_t kept = 0;
        for (size_t at = 0, count = slots_.size(); at < count; ++at) {
            if (states.gone(slots_[at])) continue;
            if (kept != at) {
                slots_[kept] = slots_[at];
                components_[kept] = components_[at];
            }
            ++kept;
        }
        slots_.resize(kept);
        components_.resize(kept);
    }

private:
    std::vector<uint32_t> slots_;
    std::vector<Component*> components_;
};

}  // namespace engine
