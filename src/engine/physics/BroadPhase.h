#pragma once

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
    static Bounds around(const glm::vec3& center, float radius);
    // The box around a ball's path from `from` to `to`, grown the same way.
    static Bounds alongPath(const glm::vec3& from, const glm::vec3& to, float radius);
    Bounds grown(float by) const;
    bool overlaps(const Bounds& other) const {
        return !(high.x < other.low.x || other.high.x < low.x || high.y < other.low.y ||
                 other.high.y < low.y || high.z < other.low.z || other.high.z < low.z);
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
    const Bounds& box(uint32_t index) const;
    // Appends to `found` each box of the groups in `groups` that overlaps `region`, once, in no particular
    // order.
    void query(const Bounds& region, uint32_t groups, std::vector<uint32_t>& found);

private:
    struct Grid;
    std::unique_ptr<Grid> grid_;
};

}  // namespace engine
