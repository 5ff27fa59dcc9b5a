#include "engine/physics/BroadPhase.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// A box over more cells than this is kept aside; a query over more is answered by testing every box.
constexpr int64_t kMostCells = 64;
// Cells beyond this many from the origin are not numbered: such a box is kept aside.
constexpr float kFarthestCell = 1 << 20;
constexpr size_t kFewestBuckets = 64;

// Rounding in the exact tests is well below this share of the coordinates.
float margin(const glm::vec3& far, float radius) {
    return 1e-4f * (1.0f + std::max(std::max(far.x, far.y), far.z) + std::abs(radius));
}

// A group's slot: the number of its bit, or 32 for none.
uint32_t slotOf(uint32_t group) {
    return static_cast<uint32_t>(std::countr_zero(group));
}
constexpr uint32_t kNoGroupSlot = 32;

// The number of the cell that holds `at` (in cells) within kFarthestCell of 0; false beyond, or for a
// coordinate that is not a number. The floor in integers: floorf is a library call on plain x86-64.
bool cellNumber(float at, int& cell) {
    if (!(at >= -kFarthestCell && at < kFarthestCell + 1.0f)) return false;
    const int truncated = static_cast<int>(at);
    cell = truncated - (at < static_cast<float>(truncated) ? 1 : 0);
    return true;
}

// The number of cells from `low` to `high`, both included.
int64_t cellCount(const glm::ivec3& low, const glm::ivec3& high) {
    const glm::i64vec3 span = glm::i64vec3(high - low) + int64_t{1};
    return span.x * span.y * span.z;
}

// Whether each bound of `box`, scaled to cells, still lies in the cell from `low` to `high` it lay in:
// cellsOf would give those cells again. Cheaper than working them out.
bool keepsCells(const Bounds& box, float cellsPerUnit, const glm::ivec3& low, const glm::ivec3& high) {
    const glm::vec3 lowAt = box.low * cellsPerUnit;
    const glm::vec3 highAt = box.high * cellsPerUnit;
    const glm::vec3 lowCell(low);
    const glm::vec3 highCell(high);
    return glm::all(glm::greaterThanEqual(lowAt, lowCell)) && glm::all(glm::lessThan(lowAt, lowCell + 1.0f)) &&
           glm::all(glm::greaterThanEqual(highAt, highCell)) && glm::all(glm::lessThan(highAt, highCell + 1.0f));
}

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Bounds Bounds::around(const glm::vec3& center, float radius) {
    const float reach = radius + margin(glm::abs(center), radius);
    return {center - reach, center + reach};
}

Bounds Bounds::alongPath(const glm::vec3& from, const glm::vec3& to, float radius) {
    const float reach = radius + margin(glm::max(glm::abs(from), glm::abs(to)), radius);
    return {glm::min(from, to) - reach, glm::max(from, to) + reach};
}

Bounds Bounds::grown(float by) const {
    return {low - by, high + by};
}

BroadPhase::BroadPhase() : starts_(kFewestBuckets + 1, 0), moved_(kFewestBuckets, kEnd) {}

void BroadPhase::place(uint32_t index, const Bounds& box, uint32_t group) {
    if (index >= boxes_.size()) {
        boxes_.resize(index + 1);
        placed_.resize(index + 1, 0);
        cells_.resize(index + 1);
        marks_.resize(index + 1, 0);
    }
    Box& held = boxes_[index];
    held.bounds = box;
    const Cells& was = cells_[index];
    if (placed_[index] && held.group == group && !was.wide &&
        keepsCells(box, cellsPerUnit_, was.low, was.high))
        return;
    const Cells now = cellsOf(box);
    if (placed_[index] && was.wide) leaveWide(index);
    placed_[index] = 1;
    held.group = group;
    slotsPresent_ |= uint64_t{1} << slotOf(group);
    cells_[index] = now;
    ++held.placing;
    insertMoved(index);
}

void BroadPhase::remove(uint32_t index) {
    if (index >= placed_.size() || !placed_[index]) return;
    if (cells_[index].wide) leaveWide(index);
    placed_[index] = 0;
    ++boxes_[index].placing;
    ++removed_;
}

void BroadPhase::tidy() {
    // A later arrival costs a query about as much as a box of the build; an old entry passed over a little
    // less.
    if (entries_.size() + removed_ > kFewestBuckets + sorted_.size() / 2 || wide_.size() > 2 * wideAtBuild_ + 8)
        build();
}

void BroadPhase::build() {
    sizes_.clear();
    for (uint32_t index = 0; index < boxes_.size(); ++index) {
        const Bounds& box = boxes_[index].bounds;
        if (placed_[index] && finite(box.low) && finite(box.high)) {
            const glm::vec3 side = box.high - box.low;
            sizes_.push_back(std::max({side.x, side.y, side.z}));
        }
    }
    // Four times the median size: most boxes lie in one to eight cells.
    float cellSize = 1.0f;
    if (!sizes_.empty()) {
        const auto middle = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
        std::nth_element(sizes_.begin(), middle, sizes_.end());
        cellSize = std::max(4.0f * *middle, 1e-3f);
    }
    cellsPerUnit_ = 1.0f / cellSize;
    slotsPresent_ = 0;
    int64_t entries = 0;  // in the cells
    for (uint32_t index = 0; index < boxes_.size(); ++index) {
        if (!placed_[index]) continue;
        slotsPresent_ |= uint64_t{1} << slotOf(boxes_[index].group);
        cells_[index] = cellsOf(boxes_[index].bounds);
        if (!cells_[index].wide) entries += cellCount(cells_[index].low, cells_[index].high);
    }
    // Twice as many buckets as entries, so that a query's buckets seldom hold other cells' or groups' boxes.
    const size_t bucketCount = std::bit_ceil(std::max(kFewestBuckets, 2 * static_cast<size_t>(entries)));
    starts_.assign(bucketCount + 1, 0);
    moved_.assign(bucketCount, kEnd);
    entries_.clear();
    wide_.clear();
    removed_ = 0;
    for (Box& box : boxes_) box.placing = 0;
    // Counts each bucket's boxes, then places them after those of the buckets before it.
    for (uint32_t index = 0; index < boxes_.size(); ++index) {
        if (!placed_[index]) continue;
        if (cells_[index].wide) {
            wide_.push_back(index);
            continue;
        }
        forEachBucket(cells_[index], slotOf(boxes_[index].group), [&](uint32_t bucket) { ++starts_[bucket]; });
    }
    wideAtBuild_ = wide_.size();
    for (size_t bucket = 0; bucket < bucketCount; ++bucket) starts_[bucket + 1] += starts_[bucket];
    sorted_.resize(starts_[bucketCount]);
    // Filled from the end of each bucket, so its start is where the filling stops.
    for (uint32_t index = 0; index < boxes_.size(); ++index) {
        if (!placed_[index] || cells_[index].wide) continue;
        forEachBucket(cells_[index], slotOf(boxes_[index].group),
                      [&](uint32_t bucket) { sorted_[--starts_[bucket]] = index; });
    }
}

void BroadPhase::leaveWide(uint32_t index) {
    const auto at = std::find(wide_.begin(), wide_.end(), index);
    std::swap(*at, wide_.back());
    wide_.pop_back();
}

void BroadPhase::query(const Bounds& region, uint32_t groups, std::vector<uint32_t>& found) {
    if (exhaustive_) {
        for (uint32_t index = 0; index < boxes_.size(); ++index)
            if (placed_[index]) found.push_back(index);
        return;
    }
    if (++epoch_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0);
        epoch_ = 1;
    }
    const auto note = [&](uint32_t index) {
        const Box& box = boxes_[index];
        if (box.group != 0 && (box.group & groups) == 0) return;
        if (marks_[index] == epoch_) return;
        marks_[index] = epoch_;
        if (box.bounds.overlaps(region)) found.push_back(index);
    };
    const Cells cells = cellsOf(region);
    if (cells.wide) {
        for (uint32_t index = 0; index < boxes_.size(); ++index)
            if (placed_[index]) note(index);
        return;
    }
    for (const uint32_t index : wide_) note(index);
    // The slots asked for, and that of the boxes in no group.
    for (uint64_t slots = slotsPresent_ & ((uint64_t{1} << kNoGroupSlot) | groups); slots != 0;
         slots &= slots - 1) {
        const auto slot = static_cast<uint32_t>(std::countr_zero(slots));
        forEachBucket(cells, slot, [&](uint32_t bucket) {
            for (uint32_t at = starts_[bucket]; at < starts_[bucket + 1]; ++at)
                if (boxes_[sorted_[at]].placing == 0) note(sorted_[at]);
            for (uint32_t at = moved_[bucket]; at != kEnd; at = entries_[at].next)
                if (entries_[at].placing == boxes_[entries_[at].index].placing) note(entries_[at].index);
        });
    }
}

BroadPhase::Cells BroadPhase::cellsOf(const Bounds& box) const {
    const glm::vec3 low = box.low * cellsPerUnit_;
    const glm::vec3 high = box.high * cellsPerUnit_;
    Cells cells{glm::ivec3(0), glm::ivec3(0), false};
    for (int axis = 0; axis < 3; ++axis)
        if (!cellNumber(low[axis], cells.low[axis]) || !cellNumber(high[axis], cells.high[axis])) return {};
    if (cellCount(cells.low, cells.high) > kMostCells) cells.wide = true;
    return cells;
}

uint32_t BroadPhase::bucketOf(int x, int y, int z, uint32_t slot) const {
    const uint32_t hash = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                          static_cast<uint32_t>(z) * 83492791u ^ slot * 2654435761u;
    return hash & static_cast<uint32_t>(moved_.size() - 1);
}

template <class F>
void BroadPhase::forEachBucket(const Cells& cells, uint32_t slot, const F& visit) {
    for (int x = cells.low.x; x <= cells.high.x; ++x)
        for (int y = cells.low.y; y <= cells.high.y; ++y)
            for (int z = cells.low.z; z <= cells.high.z; ++z) visit(bucketOf(x, y, z, slot));
}

void BroadPhase::insertMoved(uint32_t index) {
    if (cells_[index].wide) {
        wide_.push_back(index);
        return;
    }
    forEachBucket(cells_[index], slotOf(boxes_[index].group), [&](uint32_t bucket) {
        entries_.push_back({index, boxes_[index].placing, moved_[bucket]});
        moved_[bucket] = static_cast<uint32_t>(entries_.size() - 1);
    });
}

}  // namespace engine
