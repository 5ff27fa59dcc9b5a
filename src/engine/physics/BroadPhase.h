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
// hashed into a table of cells (a spatial hash), kept from step to step. Boxes that span many cells are
// kept aside and met by every query. A build sorts the boxes into the cells by counting, so each cell's
// boxes lie side by side in one flat array; a box placed in other cells after it is added to chains of
// later arrivals (through another flat array) and its old entries are passed over, until enough have
// moved that a new build pays. The arrays are kept, so a step like the last allocates nothing.
class BroadPhase {
public:
    BroadPhase();
    // Box `index` (new, taken out, or placed before) is now `box`, in one group (a bit) or in none (0: met
    // by every query).
    void place(uint32_t index, const Bounds& box, uint32_t group);
    // Takes box `index` out until it is placed again.
    void remove(uint32_t index);
    // Builds again once the boxes placed since the last build would slow the queries down; the cell size
    // follows the boxes' typical size.
    void tidy();
    // Every query gives every box placed, as testing every pair does: the plain answer the grid must agree
    // with.
    void setExhaustive(bool exhaustive) { exhaustive_ = exhaustive; }
    const Bounds& box(uint32_t index) const { return boxes_[index].bounds; }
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

    // Sorts the boxes placed into the cells, from the start.
    void build();
    Cells cellsOf(const Bounds& box) const;
    // Each group has its own chain in each cell, so that a query passes over the crowds it does not meet.
    uint32_t bucketOf(int x, int y, int z, uint32_t slot) const;
    // Adds a box placed in other cells to the chains of later arrivals.
    void insertMoved(uint32_t index);
    // Takes a box off the list of those kept aside.
    void leaveWide(uint32_t index);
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
    // What a query reads of a box, on one cache line.
    struct alignas(32) Box {
        Bounds bounds;
        uint32_t group = 0;
        uint32_t placing = 0;  // how often it has been placed since the build (0: by it)
    };
    std::vector<Box> boxes_;
    std::vector<uint8_t> placed_;  // per box: whether it is in
    uint64_t slotsPresent_ = 0;    // bit n: some box in group slot n (32: in none) since the last build
    std::vector<Cells> cells_;
    // The boxes placed by the build, bucket after bucket: bucket b's are sorted_[starts_[b]] up to
    // sorted_[starts_[b + 1]].
    std::vector<uint32_t> starts_;
    std::vector<uint32_t> sorted_;
    std::vector<uint32_t> moved_;  // the first entry of each bucket's chain of later arrivals
    std::vector<Entry> entries_;
    std::vector<uint32_t> wide_;
    size_t wideAtBuild_ = 0;
    size_t removed_ = 0;  // boxes taken out since the build
    // A box is noted once per query: marks_[i] == epoch_ once it has been seen.
    std::vector<uint32_t> marks_;
    uint32_t epoch_ = 0;
    std::vector<float> sizes_;
};

}  // namespace engine
