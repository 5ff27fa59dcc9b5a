#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/Physics.h"

namespace engine {

// Which parts each part may touch in the contact phase: those after it that it meets and whose boxes
// overlap its own grown by the slop, as the boxes lie at the moment it asks, pushes included. Only the
// physics step includes this, so its members are inline.
struct Physics::ContactCandidates {
    // Sets the physics' candidates to the parts after `after` that `first` meets and may touch, in order.
    void find(Physics& physics, uint32_t first, uint32_t after);
    // Adds `other` to the candidates after place `next` when `first` meets it and may now touch it.
    void addIfNear(Physics& physics, uint32_t first, uint32_t other, size_t next);
};

// One body's own colliders, or two fixed ones, never meet; otherwise their layers tell.
inline bool Physics::meet(const Part& a, const Part& b) {
    return a.body != b.body && layersCollide(a.layer, b.layer);
}

inline void Physics::ContactCandidates::find(Physics& physics, uint32_t first, uint32_t after) {
    std::vector<uint32_t>& candidates = physics.candidates_;
    const std::vector<Part>& parts = physics.parts_;
    physics.partsNear(physics.broadPhase_.box(parts[first].slot).grown(kContactSlop), parts[first].layer);
    std::erase_if(candidates,
                  [&](uint32_t other) { return other <= after || !meet(parts[first], parts[other]); });
    std::sort(candidates.begin(), candidates.end());
}

inline void Physics::ContactCandidates::addIfNear(Physics& physics, uint32_t first, uint32_t other,
                                                  size_t next) {
    std::vector<uint32_t>& candidates = physics.candidates_;
    const std::vector<Part>& parts = physics.parts_;
    const BroadPhase& broadPhase = physics.broadPhase_;
    if (other <= candidates[next] || !meet(parts[first], parts[other]) ||
        !broadPhase.box(parts[other].slot).overlaps(broadPhase.box(parts[first].slot).grown(kContactSlop)))
        return;
    const auto at =
        std::lower_bound(candidates.begin() + static_cast<std::ptrdiff_t>(next) + 1, candidates.end(), other);
    if (at == candidates.end() || *at != other) candidates.insert(at, other);
}

}  // namespace engine
