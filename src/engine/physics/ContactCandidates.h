#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Physics.h"

namespace engine {

// Which parts each part may touch in the contact phase: those after it that it meets and whose boxes
// overlap its own grown by the slop, as the boxes lie at the moment it asks, pushes included. Only the
// physics step includes this, so its members are inline.
//
// The parts of a layer that meets few parts (the inhabitants meet only the planet's side), or whose grid
// queries give many (the planet, which meets every inhabitant), test those parts' boxes one by one, from a
// list of the parts of the layers they meet kept in order of place for the phase. The others ask the grid.
// Testing every pair asks the grid, which then gives every part. While no push moves a box, such a layer's
// parts that are still to ask may keep the met parts near any of their boxes (the inhabitants, the planet
// but not the ships far off) and test only those.
struct Physics::ContactCandidates {
    // Picks the layers whose parts test the boxes themselves, and lists the parts they meet.
    void begin(Physics& physics);
    // Notes how many pairs each group's parts met in this phase, for the next.
    void end(const Physics& physics);
    // Sets the physics' candidates to the parts after `after` that `first` meets and may touch, in order.
    void find(Physics& physics, uint32_t first, uint32_t after);
    // Adds `other` to the candidates after place `next` when `first` meets it and may now touch it.
    void addIfNear(Physics& physics, uint32_t first, uint32_t other, size_t next);
    // A push moved boxes: what was kept by where the boxes lay goes.
    void pushed() { ++boxesMoved_; }

private:
    // The parts of a layer lie together: layers 0-31 by number, the others in group 32.
    static constexpr uint32_t kGroups = 33;
    using Groups = uint64_t;  // bit g: group g
    static uint32_t groupOf(int layer);
    // The groups whose parts a part on `layer` meets.
    static Groups groupsMet(int layer);
    void askGrid(Physics& physics, uint32_t first, uint32_t after);
    // Tests the kept boxes of the groups that `first`'s group meets.
    void test(Physics& physics, uint32_t first, uint32_t after, uint32_t group);
    // Keeps, for the parts of `group` from `first` on, the parts after `first` of the groups they meet whose
    // boxes overlap the box around all of theirs.
    void keepNear(const Physics& physics, uint32_t first, uint32_t group);

    // The groups whose parts test the boxes themselves in this phase (none when testing every pair), and
    // those and the groups they meet, whose parts are listed.
    Groups tested_ = 0;
    Groups kept_ = 0;
    // A part of a group that is met, and its box's number in the grid (which a push updates).
    struct Kept {
        uint32_t part;
        uint32_t slot;
    };
    // Group g's parts, in order of place, are order_[groupStart_[g]] up to order_[groupStart_[g + 1]].
    std::array<uint32_t, kGroups + 1> groupStart_{};
    std::vector<Kept> order_;
    // Per group: the groups with parts that its parts meet.
    std::array<Groups, kGroups> metPresent_{};
    // Per group: how many pairs its parts met first at the last step.
    std::array<uint64_t, kGroups> met_{};
    // Per group: where its parts after the last part that asked begin.
    std::array<uint32_t, kGroups + 1> after_{};
    // How many pushes moved boxes, ever: the phases' begins count as such too.
    uint64_t boxesMoved_ = 0;
    // Per tested group: the met parts near its parts still to ask, which hold while boxesMoved_ is `keptAt`;
    // group g's are near[begin[g]] up to near[end[g]], `begin` going on as `after_` does. They are kept
    // once the group's asks have spent, since boxesMoved_ became `countedAt`, about what testing as many
    // boxes as the group has parts costs (keeping reads about as many), so that keeping never costs much
    // more than it saves.
    struct Near {
        uint64_t keptAt = 0;
        uint64_t countedAt = 0;
        uint64_t spent = 0;
        std::vector<Kept> near;
        std::array<uint32_t, kGroups> begin{};
        std::array<uint32_t, kGroups> end{};
    };
    std::array<Near, kGroups> near_;
};

// One body's own colliders, or two fixed ones, never meet; otherwise their layers tell.
inline bool Physics::meet(const Part& a, const Part& b) {
    return a.body != b.body && layersCollide(a.layer, b.layer);
}

namespace contact_candidates {

// What testing a box costs against what a grid query costs, and each part it gives, about (instructions).
inline constexpr uint64_t kBoxTest = 8;
inline constexpr uint64_t kAsk = 120;  // a part's ask that tests the boxes, besides its tests
inline constexpr uint64_t kGridQuery = 250;
inline constexpr uint64_t kGridAnswer = 60;

inline constexpr uint64_t kAllGroups = (uint64_t{1} << 33) - 1;

// Calls `visit` with the number of each group in `groups`.
template <class F>
inline void forEachGroup(uint64_t groups, const F& visit) {
    for (; groups != 0; groups &= groups - 1) visit(static_cast<uint32_t>(std::countr_zero(groups)));
}

}  // namespace contact_candidates

inline uint32_t Physics::ContactCandidates::groupOf(int layer) {
    return layer >= 0 && layer < 32 ? static_cast<uint32_t>(layer) : 32;
}

inline Physics::ContactCandidates::Groups Physics::ContactCandidates::groupsMet(int layer) {
    if (layer < 0 || layer >= 32) return contact_candidates::kAllGroups;
    return uint64_t{layer_rules::kMatrix[static_cast<size_t>(layer)]} | uint64_t{1} << 32;
}

inline void Physics::ContactCandidates::begin(Physics& physics) {
    tested_ = 0;
    kept_ = 0;
    ++boxesMoved_;
    if (physics.everyPair_) return;
    const std::vector<Part>& parts = physics.parts_;
    std::array<uint64_t, kGroups> sizes{};
    for (const Part& part : parts) ++sizes[groupOf(part.layer)];
    Groups present = 0;
    for (uint32_t group = 0; group < kGroups; ++group)
        if (sizes[group] != 0) present |= uint64_t{1} << group;
    contact_candidates::forEachGroup(present, [&](uint32_t group) {
        const Groups met = groupsMet(group < 32 ? static_cast<int>(group) : -1) & present;
        uint64_t meetable = 0;
        contact_candidates::forEachGroup(met, [&](uint32_t other) { meetable += sizes[other]; });
        metPresent_[group] = met;
        // Its parts test about half the parts they meet (those after them); asking the grid, they would
        // ask once each and be given about as many parts as they met at the last step.
        using namespace contact_candidates;
        if (kBoxTest * meetable * sizes[group] <=
            2 * (kGridQuery * sizes[group] + kGridAnswer * met_[group])) {
            tested_ |= uint64_t{1} << group;
            kept_ |= met | uint64_t{1} << group;
        }
    });
    if (kept_ == 0) return;
    uint32_t kept = 0;
    for (uint32_t group = 0; group < kGroups; ++group) {
        groupStart_[group] = kept;
        if (kept_ & uint64_t{1} << group) kept += static_cast<uint32_t>(sizes[group]);
    }
    groupStart_[kGroups] = kept;
    after_ = groupStart_;
    order_.resize(kept);
    std::array<uint32_t, kGroups + 1> fill = groupStart_;
    for (uint32_t part = 0; part < parts.size(); ++part) {
        const uint32_t group = groupOf(parts[part].layer);
        if ((kept_ & uint64_t{1} << group) == 0) continue;
        order_[fill[group]++] = {part, parts[part].slot};
    }
}

inline void Physics::ContactCandidates::end(const Physics& physics) {
    tested_ = kept_ = 0;
    met_.fill(0);
    for (const Meeting& meeting : physics.meetings_) ++met_[groupOf(physics.parts_[meeting.first].layer)];
}

// Inline in the contact loop: most parts ask the grid and find nothing.
[[gnu::always_inline]] inline void Physics::ContactCandidates::find(Physics& physics, uint32_t first,
                                                                    uint32_t after) {
    if (tested_ != 0) [[unlikely]] {
        const uint32_t group = groupOf(physics.parts_[first].layer);
        if ((tested_ & uint64_t{1} << group) != 0) {
            // Most parts of a crowd keep none near: they ask no more.
            const Near& near = near_[group];
            if (near.keptAt == boxesMoved_ && near.near.empty())
                physics.candidates_.clear();
            else
                test(physics, first, after, group);
            return;
        }
    }
    askGrid(physics, first, after);
}

// Out of line, so that the common way through find stays small.
[[gnu::noinline]] inline void Physics::ContactCandidates::test(Physics& physics, uint32_t first,
                                                               uint32_t after, uint32_t group) {
    const std::vector<Part>& parts = physics.parts_;
    std::vector<uint32_t>& candidates = physics.candidates_;
    candidates.clear();
    Near& near = near_[group];
    if (near.countedAt != boxesMoved_) {
        near.countedAt = boxesMoved_;
        near.spent = 0;
    }
    if (near.keptAt != boxesMoved_ && after == first &&
        near.spent >= contact_candidates::kBoxTest * (groupStart_[group + 1] - groupStart_[group]))
        keepNear(physics, first, group);
    const bool kept = near.keptAt == boxesMoved_;
    if (!kept) near.spent += contact_candidates::kAsk;
    const Bounds region = physics.broadPhase_.box(parts[first].slot).grown(kContactSlop);
    size_t groupsFound = 0;
    contact_candidates::forEachGroup(metPresent_[group], [&](uint32_t other) {
        const Kept* const end =
            kept ? near.near.data() + near.end[other] : order_.data() + groupStart_[other + 1];
        const Kept* at = kept ? near.near.data() + near.begin[other] : order_.data() + after_[other];
        if (after == first) {
            // Each part asks first for those after itself, in order, so each group's start only moves on.
            while (at != end && at->part <= after) ++at;
            if (kept)
                near.begin[other] = static_cast<uint32_t>(at - near.near.data());
            else
                after_[other] = static_cast<uint32_t>(at - order_.data());
        } else {
            // A pushed part asks again for those after the part it met, which lie after that start.
            at = std::partition_point(at, end, [&](const Kept& kept) { return kept.part <= after; });
        }
        if (!kept) near.spent += contact_candidates::kBoxTest * static_cast<uint64_t>(end - at);
        // The layers of the groups met collide: the parts meet unless they are of one body.
        const Rigidbody* const body = parts[first].body;
        const size_t before = candidates.size();
        for (; at != end; ++at)
            if (physics.broadPhase_.box(at->slot).overlaps(region) && parts[at->part].body != body)
                candidates.push_back(at->part);
        groupsFound += candidates.size() != before;
    });
    if (groupsFound > 1) std::sort(candidates.begin(), candidates.end());
}

inline void Physics::ContactCandidates::keepNear(const Physics& physics, uint32_t first, uint32_t group) {
    Near& near = near_[group];
    near.near.clear();
    near.keptAt = boxesMoved_;
    // None of the met parts lies after `first` (the inhabitants come after the planet): none is near, and no
    // box need be read.
    bool metAfter = false;
    contact_candidates::forEachGroup(metPresent_[group], [&](uint32_t other) {
        near.begin[other] = near.end[other] = 0;
        const uint32_t end = groupStart_[other + 1];
        metAfter = metAfter || (after_[other] != end && order_[end - 1].part > first);
    });
    if (!metAfter) return;
    const BroadPhase& broadPhase = physics.broadPhase_;
    const Kept* const groupBegin = order_.data() + groupStart_[group];
    const Kept* const groupEnd = order_.data() + groupStart_[group + 1];
    const Kept* at =
        std::partition_point(groupBegin, groupEnd, [&](const Kept& kept) { return kept.part < first; });
    Bounds around = broadPhase.box(at->slot);
    bool notANumber = false;
    for (; at != groupEnd; ++at) {
        const Bounds& box = broadPhase.box(at->slot);
        around.low = glm::min(around.low, box.low);
        around.high = glm::max(around.high, box.high);
        notANumber |= std::isnan(box.low.x + box.low.y + box.low.z + box.high.x + box.high.y + box.high.z);
    }
    // A box with a bound that is not a number overlaps everything, and so does one around it.
    if (notANumber) around.low = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    around = around.grown(kContactSlop);
    contact_candidates::forEachGroup(metPresent_[group], [&](uint32_t other) {
        near.begin[other] = static_cast<uint32_t>(near.near.size());
        for (const Kept* kept = order_.data() + after_[other]; kept != order_.data() + groupStart_[other + 1];
             ++kept)
            if (kept->part > first && broadPhase.box(kept->slot).overlaps(around)) near.near.push_back(*kept);
        near.end[other] = static_cast<uint32_t>(near.near.size());
    });
}

inline void Physics::ContactCandidates::askGrid(Physics& physics, uint32_t first, uint32_t after) {
    std::vector<uint32_t>& candidates = physics.candidates_;
    const std::vector<Part>& parts = physics.parts_;
    physics.partsNear(physics.broadPhase_.box(parts[first].slot).grown(kContactSlop), parts[first].layer);
    std::erase_if(candidates,
                  [&](uint32_t other) { return other <= after || !meet(parts[first], parts[other]); });
    if (candidates.size() > 1) std::sort(candidates.begin(), candidates.end());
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
