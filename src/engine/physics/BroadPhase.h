#pragma once

#include <cstdint>
#include <glm/glm.hpp>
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

// Finds which of a set of numbered boxes may overlap a box, without testing them all: a uniform grid
// hashed into a fixed table of cells (a spatial hash), rebuilt for each physics step and kept up to date
// as boxes move. Boxes that span many cells are kept aside and met by every query. A build sorts the
// boxes into the cells by counting, so each cell's boxes lie side by side in one flat array; a box that
// moves to other cells is added to chains of later arrivals (through another flat array) and its old
// entries are passed over. The arrays are kept between steps, so a step like the last allocates nothing.
class BroadPhase {
public:
    // Starts over with these boxes, numbered by their place, each in one group (a bit) or in none (0:
    // met by every query); the cell size follows their typical size.
    void build(const std::vector<Bounds>& boxes, const std::vector<uint32_t>& groups);
    // Box `index` is now `box`.
    void move(uint32_t index, const Bounds& box);
    // Every query gives every box, as testing every pair does: the plain answer the grid must agree with.
    void setExhaustive(bool exhaustive) { exhaustive_ = exhaustive; }
    const Bounds& box(uint32_t index) const { return boxes_[index]; }
    // Appends to `found` each box of the groups in `groups` that overlaps `region`, once, in no particular
    // order.
    void query(const Bounds& region, uint32_t groups, std::vector<uint32_t>& found);

private:
    struct Cells {
        glm::ivec3 low{0};
        glm::ivec3 high{-1};
        bool wide = true;  // kept aside, met by every query
        bool operator==(const Cells&) const = default;
    };

    Cells cellsOf(const Bounds& box) const;
    // Each group has its own chain in each cell, so that a query passes over the crowds it does not meet.
    uint32_t bucketOf(int x, int y, int z, uint32_t slot) const;
    // Adds a box that moved to other cells to the chains of later arrivals.
    void insertMoved(uint32_t index);
    // Calls `visit` with the bucket of each cell of the range for the group slot.
    template <class F>
    void forEachBucket(const Cells& cells, uint32_t slot, const F& visit);

    // A box that moved, in a bucket's chain; `placing` tells an entry of where the box lies now from an
    // old one.
    struct Entry {
        uint32_t index;
        uint32_t placing;
        uint32_t next;
    };
    static constexpr uint32_t kEnd = 0xFFFFFFFFu;

    bool exhaustive_ = false;
    float cellsPerUnit_ = 1.0f;  // one over the cell size
    std::vector<Bounds> boxes_;
    std::vector<uint32_t> groups_;
    uint64_t slotsPresent_ = 0;  // bit n: some box in group slot n (32: in none)
    std::vector<Cells> cells_;
    std::vector<uint32_t> placings_;  // per box: how often it has been placed in this build (0: by it)
    // The boxes placed by the build, bucket after bucket: bucket b's are sorted_[starts_[b]] up to
    // sorted_[starts_[b + 1]].
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> sorted_;
    std::vector<uint32_t> moved_;  // the first entry of each bucket's chain of later arrivals
    std::vector<Entry> entries_;
    std::vector<uint32_t> wide_;
    // A box is noted once per query: marks_[i] == epoch_ once it has been seen.
    std::vector<uint32_t> marks_;
    uint32_t epoch_ = 0;
    std::vector<float> sizes_;
};

}  // namespace engine
