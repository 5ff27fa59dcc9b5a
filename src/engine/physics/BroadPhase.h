#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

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

// Finds which of a set of numbered boxes may overlap a box, without testing them all: a grid of cells kept
// from step to step (BroadPhase.cpp lays it out, so that tuning it rebuilds one file). The storage is kept,
// so a step like the last allocates nothing.
class BroadPhase {
public:
    BroadPhase();
    ~BroadPhase();
    // Box `index` (new, taken out, or placed before) is now `box`, in one group (a bit) or in none (0: met
    // by every query).
    void place(uint32_t index, const Bounds& box, uint32_t group);
    // Takes box `index` out until it is placed again.
    void remove(uint32_t index);
    // Sorts the grid again when that pays.
    void tidy();
    // Every query gives every box placed, as testing every pair does: the plain answer the grid must agree
    // with.
    void setExhaustive(bool exhaustive);
    const Bounds& box(uint32_t index) const { return boxes_[index].bounds; }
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
    std::unique_ptr<Grid> grid_;
    const Box* boxes_ = nullptr;  // the grid's, as the last place left them
};

}  // namespace engine
