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
    // Drops the components whose objects are destroyed, keeping the others in order; those before the
    // first gone stay where they are.
    void dropGone(const RunStates& states) {
        const size_t count = slots_.size();
        size_t kept = 0;
        while (kept < count && !states.gone(slots_[kept])) ++kept;
        for (size_t at = kept; at < count; ++at) {
            const uint32_t slot = slots_[at];
            if (states.gone(slot)) continue;
            slots_[kept] = slot;
            components_[kept] = components_[at];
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
