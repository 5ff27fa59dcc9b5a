#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/FloatLanes.h"

namespace engine {

// An axis-aligned box in world space. Boxes with a bound that is not a number overlap everything.
struct Bounds {
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};

    // The box around a ball, a little larger than the ball so that rounding never leaves out a touch.
    static Bounds around(const glm::vec3& center, float radius) {
        const float reach = radius + margin(magnitudes(center), radius);
        return {center - reach, center + reach};
    }
    // The box around a ball's path from `from` to `to`, grown the same way.
    static Bounds alongPath(const glm::vec3& from, const glm::vec3& to, float radius) {
        const float reach = radius + margin(glm::max(magnitudes(from), magnitudes(to)), radius);
        return {glm::min(from, to) - reach, glm::max(from, to) + reach};
    }
    Bounds grown(float by) const { return {low - by, high + by}; }
    // The margin around a point that around() adds to a ball of no size there.
    static float marginAt(const glm::vec3& point) { return margin(magnitudes(point), 0.0f); }
    bool overlaps(const Bounds& other) const {
        return !(high.x < other.low.x || other.high.x < low.x || high.y < other.low.y ||
                 other.high.y < low.y || high.z < other.low.z || other.high.z < low.z);
    }

private:
    // Each coordinate's magnitude, without the branches of glm::abs (which keeps the sign of a zero; a margin
    // adds it to one, so the result is the same).
    static glm::vec3 magnitudes(const glm::vec3& v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
    // Rounding in the exact tests is well below this share of the coordinates.
    static float margin(const glm::vec3& far, float radius) {
        return 1e-4f * (1.0f + std::max(std::max(far.x, far.y), far.z) + std::abs(radius));
    }
};

namespace broad_phase {

// Four coordinates at once (x, y, z and a spare lane): plain vector code on any target, where a loop over
// the axes is not turned into it.
using IntLanes = int32_t __attribute__((vector_size(16)));

// The spare lane as a mask.
inline constexpr IntLanes kSpareLane{0, 0, 0, -1};

// A box's corners in lanes x, y and z, each read at once. The fourth lane repeats the high x, so that
// whatever holds of every coordinate holds of it too, and the corners of a box within one cell lie in the
// same cells in every lane.
inline FloatLanes lowLanes(const Bounds& box) {
    static_assert(offsetof(Bounds, low) == 0 && offsetof(Bounds, high) == 12 && sizeof(Bounds) == 24);
    FloatLanes lanes;
    std::memcpy(&lanes, &box.low, sizeof lanes);
    return lanes;
}
inline FloatLanes highLanes(const Bounds& box) {
    FloatLanes lanes;
    std::memcpy(&lanes, &box.low.z, sizeof lanes);
    return pick<1, 2, 3, 1>(lanes);
}

// The number of the cell that holds each lane (in cells). The floor in integers: floorf is a library call
// on plain x86-64. A comparison gives -1 where it holds. Lanes too far from 0 or not a number give some
// number out of the cells that are numbered.
inline IntLanes cellNumbers(FloatLanes at) {
    const IntLanes truncated = __builtin_convertvector(at, IntLanes);
    return truncated + (at < __builtin_convertvector(truncated, FloatLanes));
}

// Whether every lane holds, the spare one too: two halves tested at once, instead of three lanes taken out
// one by one.
inline bool all(IntLanes holds) {
    using Halves = int64_t __attribute__((vector_size(16)));
    const Halves halves = reinterpret_cast<Halves>(holds);
    return (halves[0] & halves[1]) == -1;
}

// Whether each bound of `box`, scaled to cells, still lies in the numbered cell from `low` to `high` it lay
// in: the cells worked out afresh would be those again. Cheaper than working them out.
inline bool keepsCells(const Bounds& box, float cellsPerUnit, IntLanes low, IntLanes high) {
    return all(((cellNumbers(lowLanes(box) * cellsPerUnit) == low) &
                (cellNumbers(highLanes(box) * cellsPerUnit) == high)) |
               kSpareLane);
}

}  // namespace broad_phase

// Finds which of a set of numbered boxes may overlap a box, without testing them all: a grid of cells kept
// from step to step (BroadPhase.cpp lays it out, so that tuning it rebuilds one file). The storage is kept,
// so a step like the last allocates nothing.
class BroadPhase {
public:
    BroadPhase();
    ~BroadPhase();
    // Box `index` (new, taken out, or placed before) is now `box`, in one group (a bit) or in none (0: met
    // by every query).
    void place(uint32_t index, const Bounds& box, uint32_t group) {
        // Most boxes placed again keep their cells and group: a few comparisons, inline; the rest alone may
        // move the boxes' storage.
        if (!placeKept(index, box, group)) placeInCells(index, box, group);
    }
    // Takes box `index` out until it is placed again.
    void remove(uint32_t index);
    // Sorts the grid again when that pays.
    void tidy();
    // Every query gives every box placed, as testing every pair does: the plain answer the grid must agree
    // with.
    void setExhaustive(bool exhaustive);
    const Bounds& box(uint32_t index) const { return placing_.boxes[index].bounds; }
    // Appends to `found` each box of the groups in `groups` that overlaps `region`, once, in no particular
    // order.
    void query(const Bounds& region, uint32_t groups, std::vector<uint32_t>& found);
    // The boxes of the groups in `groups` that a ray from `origin` along the unit `direction` may enter
    // within `reach`, walked through the cells it crosses, nearest first: beginRay(), then each alongRay()
    // appends to `found` those of the next cells (once per ray) that it may enter within `reach` (which may
    // only shrink) and sets `passed` to a distance along the ray within which every such box has been given.
    // False once every such box has been given.
    void beginRay(const glm::vec3& origin, const glm::vec3& direction, float reach, uint32_t groups);
    bool alongRay(float reach, std::vector<uint32_t>& found, float& passed);

private:
    struct Grid;
    // What a query reads of a box, on one cache line.
    struct alignas(32) Box {
        Bounds bounds;
        uint32_t group = 0;
        // Tells the entries of where it lies from old ones: 0 by the build; on at each placing in other cells
        // or group and each taking out, back at a placing back where it was taken out from.
        uint32_t placing = 0;
    };
    // The range of cells of a box, in lanes x, y and z, on half a cache line: the spare lane of `low` holds
    // whether the box is kept aside (met by every query) and whether low and high are one cell, as for most
    // boxes and queries.
    struct alignas(32) Cells {
        static constexpr int32_t kWide = 1;
        static constexpr int32_t kOneCell = 2;
        broad_phase::IntLanes low{0, 0, 0, kWide};
        broad_phase::IntLanes high{-1, -1, -1, 0};
        bool wide() const { return (low[3] & kWide) != 0; }
        bool oneCell() const { return (low[3] & kOneCell) != 0; }
    };
    // Whether a box is in; one taken out since the build (not kept aside) is `Left`: the entries of where it
    // lay, those of its `placing` less one, are still in the buckets, and come back if it is placed there
    // again in the same group.
    enum class Held : uint8_t { Out, In, Left };
    // What placing a box again where it lies reads and writes of the grid's, as the grid last left it.
    struct Placing {
        Box* boxes = nullptr;
        const Held* placed = nullptr;
        const Cells* cells = nullptr;
        uint32_t count = 0;
        float cellsPerUnit = 1.0f;
    };

    // Places a box again where it lies, when it keeps its cells and group: false, and nothing done, if not.
    bool placeKept(uint32_t index, const Bounds& box, uint32_t group) {
        if (index >= placing_.count || placing_.placed[index] != Held::In) return false;
        Box& held = placing_.boxes[index];
        const Cells& was = placing_.cells[index];
        if (held.group != group || was.wide() ||
            !broad_phase::keepsCells(box, placing_.cellsPerUnit, was.low, was.high))
            return false;
        held.bounds = box;
        return true;
    }
    // Out of line: places a box that is new, was taken out, or lies in other cells or group than before.
    [[gnu::noinline]] void placeInCells(uint32_t index, const Bounds& box, uint32_t group);

    std::unique_ptr<Grid> grid_;
    Placing placing_;
};

}  // namespace engine
