#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/scene/FloatLanes.h"

namespace engine {
namespace {

// The range of the cell's size, in median boxes: from boxes spread out (a query's cells hold almost none,
// and looking into another cell costs more than passing over a box) to a crowd round a planet.
constexpr float kLargestCellFactor = 28.0f;
constexpr float kSmallestCellFactor = 10.0f;
// A box over more cells than this is kept aside; a query over more is answered by testing every box, and a
// ray past this many layers of cells gives every box left.
constexpr int64_t kMostCells = 64;
// A build pays once the buckets queries looked into since the last, times the entries added or passed over
// since, reach this many per box; or once those entries are this many times the build's.
constexpr uint64_t kLookedPerBox = 64;
constexpr size_t kMostExtra = 8;
// A new cell size this close to the last, as a share of it, is not taken.
constexpr float kSizeKept = 0.03f;
// Cells beyond this many from the origin are not numbered: such a box is kept aside.
constexpr int32_t kFarthestCell = 1 << 20;

// Where a box taken out lies, so that an old entry of it in a bucket meets no region of finite bounds.
const Bounds kNowhere{glm::vec3(std::numeric_limits<float>::infinity()),
                      glm::vec3(-std::numeric_limits<float>::infinity())};

// A group's slot: the number of its bit, or 32 for none.
uint32_t slotOf(uint32_t group) {
    return static_cast<uint32_t>(std::countr_zero(group));
}
constexpr uint32_t kNoGroupSlot = 32;

using namespace broad_phase;

// The corners of a range of no cells: each above any the other may take.
constexpr IntLanes kNoCellsLow{kFarthestCell + 1, kFarthestCell + 1, kFarthestCell + 1, 0};
constexpr IntLanes kNoCellsHigh{-kFarthestCell - 1, -kFarthestCell - 1, -kFarthestCell - 1, 0};

// The three lanes of a point, as a mask.
constexpr IntLanes kPointLanes{-1, -1, -1, 0};

// Whether each lane's cell lies within kFarthestCell of 0: all ones, or 0.
IntLanes numbered(IntLanes cells) {
    return (cells > -kFarthestCell - 1) & (cells < kFarthestCell + 1);
}

// The number of cells from `low` to `high`, both included.
int64_t cellCount(IntLanes low, IntLanes high) {
    const IntLanes span = high - low + 1;
    return int64_t{span[0]} * span[1] * span[2];
}

// Whether each lane is a number of finite size: all ones, or 0. Its bits but the sign lie below infinity's.
IntLanes finiteLanes(FloatLanes lanes) {
    return (reinterpret_cast<IntLanes>(lanes) & 0x7fffffff) < 0x7f800000;
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// A uniform grid hashed into a table of cells (a spatial hash). Boxes that span many cells are kept aside
// and met by every query. A build sorts the boxes into the cells by counting, so each cell's boxes lie side
// by side in one flat array; a box placed in other cells after it is added to chains of later arrivals
// (through another flat array) and its old entries are passed over, until enough have moved that a new
// build pays.
struct BroadPhase::Grid {
    void remove(uint32_t index);
    // Builds again once the boxes placed since the last build would slow the queries down; the cell size
    // follows the boxes' typical size and how crowded the queries found the cells.
    void tidy();
    void query(const Bounds& region, uint32_t groups, std::vector<uint32_t>& found);
    void beginRay(const glm::vec3& origin, const glm::vec3& direction, float reach, uint32_t groups);
    bool alongRay(float reach, std::vector<uint32_t>& found, float& passed);
    // query() over a range of cells, or with boxes kept aside; `slots` are those asked for, `cells` the
    // region's.
    [[gnu::noinline]] void queryCells(const Bounds& region, const Cells& cells, uint32_t groups,
                                      uint64_t slots, std::vector<uint32_t>& found);
    // Adds the box to `found`, once per query, when it is of the groups asked for and overlaps `region`.
    void note(uint32_t index, const Bounds& region, uint32_t groups, std::vector<uint32_t>& found);

    // Sorts the boxes placed into the cells, from the start.
    void build();
    Cells cellsOf(const Bounds& box) const;
    // The range of cells from the cells of a box's corners (as cellNumbers gives them).
    static Cells cellsBetween(IntLanes low, IntLanes high);
    // Each group has its own chain in each cell, so that a query passes over the crowds it does not meet:
    // the cell's hash mixed with the group slot's.
    static uint32_t cellHash(int x, int y, int z);
    uint32_t bucketOf(uint32_t cell, uint32_t slot) const;
    // Places a box that is new, was taken out, or lies in other cells or group than before.
    void placeInCells(uint32_t index, const Bounds& box, uint32_t group);
    // Sets what placing a box again reads to where the grid keeps it now.
    void show(Placing& placing);
    // Widens the cells used to those of a box.
    void use(const Cells& cells);
    // Adds a box placed in other cells to the chains of later arrivals.
    void insertMoved(uint32_t index);
    // Takes a box off the list of those kept aside.
    void leaveWide(uint32_t index);
    // Calls `visit` with the bucket of each cell of the range for the group slot.
    template <class F>
    void forEachBucket(const Cells& cells, uint32_t slot, const F& visit);
    // Calls `visit` with each box that has an entry in the bucket: for a query, that of each entry, also of
    // an old place (a box that lies elsewhere now is met where it lies, and one taken out meets nothing), and
    // counts the boxes the build put in it for the cell's size; for a ray, only those that lie there now
    // (also one lying in another cell or group).
    template <bool kForRay, class F>
    void forEachInBucket(uint32_t bucket, const F& visit);

    // A ray being walked (beginRay). It goes through the layers of cells across its main axis one by one, in
    // each the cells that a tube around it crosses, a little wider than rounding may stray, so that every box
    // the ray may enter lies in a cell visited by the time the walk passes the box's nearest point.
    struct RayWalk {
        enum class Next { Layers, Everything, Done };
        Next next = Next::Done;
        bool asideLeft = false;  // the boxes kept aside are still to give
        bool doubtful = false;   // every box is given: the ray is not a number or starts beyond the cells
        uint32_t groups = 0;
        uint64_t slots = 0;
        // For a box's test, in the world: the origin, one over each direction's coordinate (those of 0 made
        // tiny), the tube's radius.
        FloatLanes from{};
        FloatLanes inverse{};
        float tube = 0.0f;
        // The walk, in cells: origin, direction and the tube's radius; the distances walked, from `start` to
        // `end`; the layer of cells along `axis`, to `lastLayer` by `step`; how many more before every box
        // left is given instead.
        double origin[3]{};
        double direction[3]{};
        double cellTube = 0.0;
        double start = 0.0;
        double end = 0.0;
        int axis = 0;
        int32_t layer = 0;
        int32_t lastLayer = 0;
        int32_t step = 1;
        int64_t layersLeft = 0;
    };
    // Whether the ray may enter the box within `reach`; every box of a bound not a number may, and every box
    // a doubtful ray meets.
    bool rayMayEnter(uint32_t index, float reach) const;
    // Adds the box to `found`, once per ray, when it is of the groups asked for and the ray may enter it.
    void noteOnRay(uint32_t index, float reach, std::vector<uint32_t>& found);

    // A box that moved, in a bucket's chain; `placing` tells an entry of where the box lies now from an
    // old one.
    struct Entry {
        uint32_t index;
        uint32_t placing;
        uint32_t next;
    };
    static constexpr uint32_t kEnd = 0xFFFFFFFFu;
    static constexpr size_t kFewestBuckets = 64;

    bool exhaustive = false;
    float cellsPerUnit_ = 1.0f;  // one over the cell size
    std::vector<Box> boxes_;
    std::vector<Held> placed_;
    uint64_t slotsPresent_ = 0;  // bit n: some box in group slot n (32: in none) since the last build
    std::vector<Cells> cells_;
    // The cells of the boxes placed since the build, kept aside ones left out: low corner and high corner
    // (low above high: none).
    IntLanes usedLow_ = kNoCellsLow;
    IntLanes usedHigh_ = kNoCellsHigh;
    RayWalk ray_;
    // The boxes placed by the build, bucket after bucket: bucket b's are sorted_[starts_[b]] up to
    // sorted_[starts_[b + 1]].
    std::vector<uint32_t> starts_ = std::vector<uint32_t>(kFewestBuckets + 1, 0);
    std::vector<uint32_t> sorted_;
    // The first entry of each bucket's chain of later arrivals.
    std::vector<uint32_t> moved_ = std::vector<uint32_t>(kFewestBuckets, kEnd);
    uint32_t bucketMask_ = kFewestBuckets - 1;  // the number of buckets less one
    std::vector<Entry> entries_;
    std::vector<uint32_t> wide_;
    size_t wideAtBuild_ = 0;
    size_t removed_ = 0;  // boxes taken out since the build
    // A box is noted once per query: marks_[i] == epoch_ once it has been seen.
    std::vector<uint32_t> marks_;
    uint32_t epoch_ = 0;
    std::vector<float> sizes_;
    // The cell's size in median boxes, and the buckets of the build that queries have looked into since it
    // and the boxes they held.
    float cellFactor_ = kLargestCellFactor;
    uint64_t looked_ = 0;
    uint64_t passed_ = 0;
};

BroadPhase::BroadPhase() : grid_(std::make_unique<Grid>()) {}
BroadPhase::~BroadPhase() = default;

void BroadPhase::placeInCells(uint32_t index, const Bounds& box, uint32_t group) {
    grid_->placeInCells(index, box, group);
    grid_->show(placing_);
}
void BroadPhase::remove(uint32_t index) {
    grid_->remove(index);
}
void BroadPhase::tidy() {
    grid_->tidy();
    grid_->show(placing_);
}
void BroadPhase::setExhaustive(bool exhaustive) {
    grid_->exhaustive = exhaustive;
}
void BroadPhase::query(const Bounds& region, uint32_t groups, std::vector<uint32_t>& found) {
    grid_->query(region, groups, found);
}
void BroadPhase::beginRay(const glm::vec3& origin, const glm::vec3& direction, float reach, uint32_t groups) {
    grid_->beginRay(origin, direction, reach, groups);
}
bool BroadPhase::alongRay(float reach, std::vector<uint32_t>& found, float& passed) {
    return grid_->alongRay(reach, found, passed);
}

void BroadPhase::Grid::show(Placing& placing) {
    placing = {boxes_.data(), placed_.data(), cells_.data(), static_cast<uint32_t>(boxes_.size()),
               cellsPerUnit_};
}

void BroadPhase::Grid::placeInCells(uint32_t index, const Bounds& box, uint32_t group) {
    if (index >= boxes_.size()) {
        boxes_.resize(index + 1);
        placed_.resize(index + 1, Held::Out);
        cells_.resize(index + 1);
        marks_.resize(index + 1, 0);
    }
    Box& held = boxes_[index];
    held.bounds = box;
    const Cells& was = cells_[index];
    if (placed_[index] == Held::Left && held.group == group &&
        keepsCells(box, cellsPerUnit_, was.low, was.high)) {
        placed_[index] = Held::In;
        --held.placing;
        --removed_;
        return;
    }
    const Cells now = cellsOf(box);
    if (placed_[index] == Held::In && was.wide()) leaveWide(index);
    placed_[index] = Held::In;
    held.group = group;
    slotsPresent_ |= uint64_t{1} << slotOf(group);
    cells_[index] = now;
    if (!now.wide()) use(now);
    ++held.placing;
    insertMoved(index);
}

void BroadPhase::Grid::remove(uint32_t index) {
    if (index >= placed_.size() || placed_[index] != Held::In) return;
    const bool wide = cells_[index].wide();
    if (wide) leaveWide(index);
    placed_[index] = wide ? Held::Out : Held::Left;
    boxes_[index].bounds = kNowhere;
    ++boxes_[index].placing;
    ++removed_;
}

void BroadPhase::Grid::tidy() {
    // A later arrival costs a query about as much as a box of the build; an old entry passed over a little
    // less. Past half the build's, a build pays once the queries since it have looked into enough buckets:
    // when few ask (boxes come and go in a quiet scene), its passes over every box cost more than the
    // entries do. Past a few times the build's it builds anyway, so that the chains stay short.
    const size_t extra = entries_.size() + removed_;
    const bool slowed = extra > kFewestBuckets + sorted_.size() / 2 &&
                        (looked_ * extra >= kLookedPerBox * boxes_.size() ||
                         extra > kMostExtra * (kFewestBuckets + sorted_.size()));
    if (slowed || wide_.size() > 2 * wideAtBuild_ + 8) build();
}

void BroadPhase::Grid::build() {
    sizes_.resize(boxes_.size());
    size_t sized = 0;
    for (uint32_t index = 0; index < boxes_.size(); ++index) {
        if (placed_[index] != Held::In) continue;
        const FloatLanes low = lowLanes(boxes_[index].bounds);
        const FloatLanes high = highLanes(boxes_[index].bounds);
        if (!all(finiteLanes(low) & finiteLanes(high))) continue;
        const FloatLanes side = high - low;
        sizes_[sized++] = std::max(std::max(side[0], side[1]), side[2]);
    }
    sizes_.resize(sized);
    // Most boxes and most queries lie in one cell. Passing over a box of the cell that is out of reach costs
    // far less than looking into another cell, until the buckets the queries look into hold several boxes
    // each: then smaller cells pay. Each build moves the size a step by what the queries found since the
    // last.
    if (looked_ >= kFewestBuckets) {
        if (passed_ > 4 * looked_)
            cellFactor_ = std::max(cellFactor_ * 0.8f, kSmallestCellFactor);
        else if (2 * passed_ < 3 * looked_)
            cellFactor_ = std::min(cellFactor_ * 1.25f, kLargestCellFactor);
    }
    looked_ = passed_ = 0;
    float cellSize = 1.0f;
    if (!sizes_.empty()) {
        const auto middle = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
        std::nth_element(sizes_.begin(), middle, sizes_.end());
        cellSize = std::max(cellFactor_ * *middle, 1e-3f);
    }
    // A size within a few hundredths of the last keeps the last, and with it the cells that each box placed
    // now was placed in.
    const bool resized = std::abs(cellSize * cellsPerUnit_ - 1.0f) > kSizeKept;
    if (resized) cellsPerUnit_ = 1.0f / cellSize;
    uint64_t slotsPresent = 0;
    int64_t entries = 0;  // in the cells
    // The corners of the boxes in the cells, whose cells are those of the boxes' corners: a cell's number
    // grows with the coordinate.
    const float infinity = std::numeric_limits<float>::infinity();
    FloatLanes lowest{infinity, infinity, infinity, infinity};
    FloatLanes highest = -lowest;
    // The boxes placed now are the build's (one taken out is now in no bucket, and counts on when placed
    // again).
    for (uint32_t index = 0; index < boxes_.size(); ++index) {
        if (placed_[index] != Held::In) {
            placed_[index] = Held::Out;
            continue;
        }
        const Bounds& box = boxes_[index].bounds;
        boxes_[index].placing = 0;
        slotsPresent |= uint64_t{1} << slotOf(boxes_[index].group);
        if (resized) cells_[index] = cellsOf(box);
        const Cells& cells = cells_[index];
        if (cells.wide()) continue;
        entries += cells.oneCell() ? 1 : cellCount(cells.low, cells.high);
        lowest = lowLanes(box) < lowest ? lowLanes(box) : lowest;
        highest = highLanes(box) > highest ? highLanes(box) : highest;
    }
    slotsPresent_ = slotsPresent;
    const bool used = lowest[0] <= highest[0];
    usedLow_ = used ? cellNumbers(lowest * cellsPerUnit_) : kNoCellsLow;
    usedHigh_ = used ? cellNumbers(highest * cellsPerUnit_) : kNoCellsHigh;
    // Twice as many buckets as entries, so that a query's buckets seldom hold other cells' or groups' boxes.
    const size_t bucketCount = std::bit_ceil(std::max(kFewestBuckets, 2 * static_cast<size_t>(entries)));
    starts_.assign(bucketCount + 1, 0);
    moved_.assign(bucketCount, kEnd);
    bucketMask_ = static_cast<uint32_t>(bucketCount - 1);
    entries_.clear();
    wide_.clear();
    removed_ = 0;
    // Counts each bucket's boxes, then places them after those of the buckets before it.
    for (uint32_t index = 0; index < boxes_.size(); ++index) {
        if (placed_[index] != Held::In) continue;
        if (cells_[index].wide()) {
            wide_.push_back(index);
            continue;
        }
        forEachBucket(cells_[index], slotOf(boxes_[index].group),
                      [&](uint32_t bucket) { ++starts_[bucket]; });
    }
    wideAtBuild_ = wide_.size();
    for (size_t bucket = 0; bucket < bucketCount; ++bucket) starts_[bucket + 1] += starts_[bucket];
    sorted_.resize(starts_[bucketCount]);
    // Filled from the end of each bucket, so its start is where the filling stops.
    for (uint32_t index = 0; index < boxes_.size(); ++index) {
        if (placed_[index] != Held::In || cells_[index].wide()) continue;
        forEachBucket(cells_[index], slotOf(boxes_[index].group),
                      [&](uint32_t bucket) { sorted_[--starts_[bucket]] = index; });
    }
}

void BroadPhase::Grid::leaveWide(uint32_t index) {
    const auto at = std::find(wide_.begin(), wide_.end(), index);
    std::swap(*at, wide_.back());
    wide_.pop_back();
}

[[gnu::always_inline]] inline void BroadPhase::Grid::note(uint32_t index, const Bounds& region,
                                                          uint32_t groups, std::vector<uint32_t>& found) {
    // Most boxes met lie out of reach, few are of another group or met before: the overlap first.
    const Box& box = boxes_[index];
    if (!box.bounds.overlaps(region)) return;
    if (box.group != 0 && (box.group & groups) == 0) return;
    if (marks_[index] == epoch_) return;
    marks_[index] = epoch_;
    found.push_back(index);
}

template <bool kForRay, class F>
[[gnu::always_inline]] inline void BroadPhase::Grid::forEachInBucket(uint32_t bucket, const F& visit) {
    if constexpr (kForRay) {
        for (uint32_t at = starts_[bucket]; at < starts_[bucket + 1]; ++at)
            if (boxes_[sorted_[at]].placing == 0) visit(sorted_[at]);
        for (uint32_t at = moved_[bucket]; at != kEnd; at = entries_[at].next)
            if (entries_[at].placing == boxes_[entries_[at].index].placing) visit(entries_[at].index);
    } else {
        passed_ += starts_[bucket + 1] - starts_[bucket];
        for (uint32_t at = starts_[bucket]; at < starts_[bucket + 1]; ++at) visit(sorted_[at]);
        for (uint32_t at = moved_[bucket]; at != kEnd; at = entries_[at].next) visit(entries_[at].index);
    }
}

void BroadPhase::Grid::query(const Bounds& region, uint32_t groups, std::vector<uint32_t>& found) {
    if (exhaustive) {
        for (uint32_t index = 0; index < boxes_.size(); ++index)
            if (placed_[index] == Held::In) found.push_back(index);
        return;
    }
    // The slots asked for, and that of the boxes in no group: a box of any other is passed over.
    const uint64_t slots = slotsPresent_ & ((uint64_t{1} << kNoGroupSlot) | groups);
    if (slots == 0) return;
    if (++epoch_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0);
        epoch_ = 1;
    }
    // Most regions lie in one numbered cell, with no box kept aside: the cell's hash is worked out once, for
    // every slot, and the rest of the query is out of the way.
    const IntLanes lowCell = cellNumbers(lowLanes(region) * cellsPerUnit_);
    const IntLanes highCell = cellNumbers(highLanes(region) * cellsPerUnit_);
    // Both spare lanes hold the high x; the high corner's cell is numbered when it is the low one's.
    if (!wide_.empty() || !all(numbered(lowCell) & (lowCell == highCell))) {
        queryCells(region, cellsBetween(lowCell, highCell), groups, slots, found);
        return;
    }
    const uint32_t cell = cellHash(lowCell[0], lowCell[1], lowCell[2]);
    uint64_t looked = 0;
    for (uint64_t left = slots; left != 0; left &= left - 1, ++looked)
        forEachInBucket<false>(bucketOf(cell, static_cast<uint32_t>(std::countr_zero(left))),
                               [&](uint32_t index) { note(index, region, groups, found); });
    looked_ += looked;
}

void BroadPhase::Grid::queryCells(const Bounds& region, const Cells& cells, uint32_t groups, uint64_t slots,
                                  std::vector<uint32_t>& found) {
    const auto noteIt = [&](uint32_t index) { note(index, region, groups, found); };
    if (cells.wide()) {
        for (uint32_t index = 0; index < boxes_.size(); ++index)
            if (placed_[index] == Held::In) noteIt(index);
        return;
    }
    for (const uint32_t index : wide_) noteIt(index);
    uint64_t looked = 0;
    for (uint64_t left = slots; left != 0; left &= left - 1) {
        const auto slot = static_cast<uint32_t>(std::countr_zero(left));
        forEachBucket(cells, slot, [&](uint32_t bucket) {
            forEachInBucket<false>(bucket, noteIt);
            ++looked;
        });
    }
    looked_ += looked;
}

void BroadPhase::Grid::use(const Cells& cells) {
    usedLow_ = cells.low < usedLow_ ? cells.low : usedLow_;
    usedHigh_ = cells.high > usedHigh_ ? cells.high : usedHigh_;
}

void BroadPhase::Grid::beginRay(const glm::vec3& origin, const glm::vec3& direction, float reach,
                                uint32_t groups) {
    RayWalk& ray = ray_;
    ray.groups = groups;
    ray.slots = slotsPresent_ & ((uint64_t{1} << kNoGroupSlot) | groups);
    if (++epoch_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0);
        epoch_ = 1;
    }
    ray.tube = Bounds::marginAt(origin);
    ray.from = FloatLanes{origin.x, origin.y, origin.z, 0.0f};
    for (int axis = 0; axis < 3; ++axis) {
        // A coordinate of 0 made tiny keeps every product with it a number: the test stays generous.
        const float along = std::abs(direction[axis]) < 1e-20f ? 1e-20f : direction[axis];
        ray.inverse[axis] = 1.0f / along;
    }
    ray.inverse[3] = 1.0f;
    ray.asideLeft = ray.slots != 0;
    ray.next = RayWalk::Next::Done;
    if (ray.slots == 0) return;
    ray.doubtful = exhaustive || !finite(direction) ||
                   !all(numbered(cellNumbers(ray.from * cellsPerUnit_)) | kSpareLane);
    if (ray.doubtful) {
        ray.next = RayWalk::Next::Everything;
        return;
    }
    // The part of the ray within reach (a negative reach: its start; one not a number: all of it) that the
    // tube takes through the cells used, if any.
    if (usedLow_[0] > usedHigh_[0]) return;
    ray.cellTube = static_cast<double>(ray.tube) * cellsPerUnit_;
    double start = 0.0;
    double end = reach >= 0.0f ? static_cast<double>(reach) + ray.tube
                               : (reach < 0.0f ? ray.tube : std::numeric_limits<double>::infinity());
    for (int axis = 0; axis < 3; ++axis) {
        ray.origin[axis] = static_cast<double>(origin[axis]) * cellsPerUnit_;
        ray.direction[axis] = static_cast<double>(direction[axis]) * cellsPerUnit_;
        const double low = usedLow_[axis] - ray.cellTube;
        const double high = usedHigh_[axis] + 1.0 + ray.cellTube;
        if (ray.direction[axis] == 0.0) {
            if (ray.origin[axis] < low || ray.origin[axis] > high) return;
            continue;
        }
        const double first = (low - ray.origin[axis]) / ray.direction[axis];
        const double second = (high - ray.origin[axis]) / ray.direction[axis];
        start = std::max(start, std::min(first, second));
        end = std::min(end, std::max(first, second));
    }
    if (!(start <= end)) return;
    ray.axis = 0;
    for (int axis = 1; axis < 3; ++axis)
        if (std::abs(ray.direction[axis]) > std::abs(ray.direction[ray.axis])) ray.axis = axis;
    const int main = ray.axis;
    ray.start = start;
    ray.end = end;
    ray.step = ray.direction[main] > 0.0 ? 1 : -1;
    ray.layer = static_cast<int32_t>(std::floor(ray.origin[main] + ray.direction[main] * start));
    ray.lastLayer = static_cast<int32_t>(std::floor(ray.origin[main] + ray.direction[main] * end));
    ray.layersLeft = kMostCells;
    ray.next = RayWalk::Next::Layers;
}

bool BroadPhase::Grid::rayMayEnter(uint32_t index, float reach) const {
    const RayWalk& ray = ray_;
    const Bounds& box = boxes_[index].bounds;
    if (ray.doubtful || (cells_[index].wide() && !(finite(box.low) && finite(box.high)))) return true;
    const FloatLanes first = (lowLanes(box) - ray.tube - ray.from) * ray.inverse;
    const FloatLanes second = (highLanes(box) + ray.tube - ray.from) * ray.inverse;
    const FloatLanes nearer = first < second ? first : second;
    const FloatLanes farther = first < second ? second : first;
    const float enters = std::max(std::max(nearer[0], nearer[1]), nearer[2]);
    const float leaves = std::min(std::min(farther[0], farther[1]), farther[2]);
    return !(enters > leaves || leaves < 0.0f || enters > reach);
}

void BroadPhase::Grid::noteOnRay(uint32_t index, float reach, std::vector<uint32_t>& found) {
    const Box& box = boxes_[index];
    if (box.group != 0 && (box.group & ray_.groups) == 0) return;
    if (marks_[index] == epoch_) return;
    marks_[index] = epoch_;
    if (rayMayEnter(index, reach)) found.push_back(index);
}

bool BroadPhase::Grid::alongRay(float reach, std::vector<uint32_t>& found, float& passed) {
    RayWalk& ray = ray_;
    passed = std::numeric_limits<float>::infinity();
    if (ray.asideLeft) {
        ray.asideLeft = false;
        for (const uint32_t index : wide_) noteOnRay(index, reach, found);
    }
    if (ray.next == RayWalk::Next::Done) return false;
    if (ray.next == RayWalk::Next::Layers && ray.layersLeft-- == 0) ray.next = RayWalk::Next::Everything;
    if (ray.next == RayWalk::Next::Everything) {
        for (uint32_t index = 0; index < boxes_.size(); ++index)
            if (placed_[index] == Held::In) noteOnRay(index, reach, found);
        ray.next = RayWalk::Next::Done;
        return false;
    }
    // The distances at which the ray enters and leaves the layer, and the part of the tube in it.
    const int main = ray.axis;
    const double toward = ray.direction[main];
    const double enters = (ray.layer + (ray.step > 0 ? 0 : 1) - ray.origin[main]) / toward;
    const double leaves = (ray.layer + (ray.step > 0 ? 1 : 0) - ray.origin[main]) / toward;
    const double tubeAlong = ray.cellTube / std::abs(toward);
    const double from = std::max(ray.start, enters - tubeAlong);
    const double to = std::min(ray.end, leaves + tubeAlong);
    // The cells across it that the tube crosses there, among those used.
    int32_t low[3];
    int32_t high[3];
    low[main] = high[main] = ray.layer;
    bool crosses = from <= to;
    for (int across = 0; across < 3 && crosses; ++across) {
        if (across == main) continue;
        const double a = ray.origin[across] + ray.direction[across] * from;
        const double b = ray.origin[across] + ray.direction[across] * to;
        low[across] =
            std::max(static_cast<int32_t>(std::floor(std::min(a, b) - ray.cellTube)), usedLow_[across]);
        high[across] =
            std::min(static_cast<int32_t>(std::floor(std::max(a, b) + ray.cellTube)), usedHigh_[across]);
        crosses = low[across] <= high[across];
    }
    if (crosses) {
        const auto noteIt = [&](uint32_t index) { noteOnRay(index, reach, found); };
        for (int x = low[0]; x <= high[0]; ++x)
            for (int y = low[1]; y <= high[1]; ++y)
                for (int z = low[2]; z <= high[2]; ++z) {
                    const uint32_t cell = cellHash(x, y, z);
                    for (uint64_t left = ray.slots; left != 0; left &= left - 1)
                        forEachInBucket<true>(bucketOf(cell, static_cast<uint32_t>(std::countr_zero(left))),
                                              noteIt);
                }
    }
    if (ray.layer == ray.lastLayer) {
        ray.next = RayWalk::Next::Done;
        return false;
    }
    ray.layer += ray.step;
    passed = static_cast<float>(leaves - tubeAlong);
    return true;
}

[[gnu::always_inline]] inline BroadPhase::Cells BroadPhase::Grid::cellsOf(const Bounds& box) const {
    return cellsBetween(cellNumbers(lowLanes(box) * cellsPerUnit_),
                        cellNumbers(highLanes(box) * cellsPerUnit_));
}

BroadPhase::Cells BroadPhase::Grid::cellsBetween(IntLanes low, IntLanes high) {
    if (!all(numbered(low) & numbered(high))) return {};
    Cells cells{low & kPointLanes, high & kPointLanes};
    if (all(cells.low == cells.high))
        cells.low[3] = Cells::kOneCell;
    else if (cellCount(cells.low, cells.high) > kMostCells)
        cells.low[3] = Cells::kWide;
    return cells;
}

// The products summed: combined by exclusive or, those of nearby cells (small numbers of either sign)
// coincide far more often than chance, and so would their buckets.
uint32_t BroadPhase::Grid::cellHash(int x, int y, int z) {
    return static_cast<uint32_t>(x) * 73856093u + static_cast<uint32_t>(y) * 19349663u +
           static_cast<uint32_t>(z) * 83492791u;
}

uint32_t BroadPhase::Grid::bucketOf(uint32_t cell, uint32_t slot) const {
    return (cell + slot * 2654435761u) & bucketMask_;
}

template <class F>
void BroadPhase::Grid::forEachBucket(const Cells& cells, uint32_t slot, const F& visit) {
    // Most ranges are one cell: no loops to set up.
    const IntLanes& low = cells.low;
    const IntLanes& high = cells.high;
    if (cells.oneCell()) {
        visit(bucketOf(cellHash(low[0], low[1], low[2]), slot));
        return;
    }
    // One loop over the cells, z the fastest: nested loops of a turn or two each cost more than their cells.
    // A range of no cells (low above high) has none.
    const int lowX = low[0], lowY = low[1], lowZ = low[2], highX = high[0], highY = high[1], highZ = high[2];
    if (lowX > highX || lowY > highY || lowZ > highZ) return;
    for (int x = lowX, y = lowY, z = lowZ;;) {
        visit(bucketOf(cellHash(x, y, z), slot));
        if (z < highZ) {
            ++z;
        } else if (y < highY) {
            z = lowZ;
            ++y;
        } else if (x < highX) {
            z = lowZ;
            y = lowY;
            ++x;
        } else {
            return;
        }
    }
}

void BroadPhase::Grid::insertMoved(uint32_t index) {
    if (cells_[index].wide()) {
        wide_.push_back(index);
        return;
    }
    forEachBucket(cells_[index], slotOf(boxes_[index].group), [&](uint32_t bucket) {
        entries_.push_back({index, boxes_[index].placing, moved_[bucket]});
        moved_[bucket] = static_cast<uint32_t>(entries_.size() - 1);
    });
}

}  // namespace engine
