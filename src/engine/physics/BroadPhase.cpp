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
float margin(const glm::vec3& a, const glm::vec3& b, float radius) {
    const glm::vec3 far = glm::max(glm::abs(a), glm::abs(b));
    return 1e-4f * (1.0f + std::max({far.x, far.y, far.z}) + std::abs(radius));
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

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Bounds Bounds::around(const glm::vec3& center, float radius) {
    return alongPath(center, center, radius);
}

Bounds Bounds::alongPath(const glm::vec3& from, const glm::vec3& to, float radius) {
    const float reach = radius + margin(from, to, radius);
    return {glm::min(from, to) - reach, glm::max(from, to) + reach};
}

Bounds Bounds::grown(float by) const {
    return {low - by, high + by};
}

void BroadPhase::build(const std::vector<Bounds>& boxes, const std::vector<uint32_t>& groups) {
    boxes_ = boxes;
    groups_ = groups;
    slotsPresent_ = 0;
    for (const uint32_t group : groups) slotsPresent_ |= uint64_t{1} << slotOf(group);
    sizes_.clear();
    for (const Bounds& box : boxes)
        if (finite(box.low) && finite(box.high)) {
            const glm::vec3 side = box.high - box.low;
            sizes_.push_back(std::max({side.x, side.y, side.z}));
        }
    // Four times the median size: most boxes lie in one to eight cells.
    float cellSize = 1.0f;
    if (!sizes_.empty()) {
        const auto middle = sizes_.begin() + static_cast<std::ptrdiff_t>(sizes_.size() / 2);
        std::nth_element(sizes_.begin(), middle, sizes_.end());
        cellSize = std::max(4.0f * *middle, 1e-3f);
    }
    cellsPerUnit_ = 1.0f / cellSize;
    cells_.resize(boxes.size());
    int64_t placed = 0;  // entries in the cells
    for (uint32_t index = 0; index < boxes.size(); ++index) {
        cells_[index] = cellsOf(boxes_[index]);
        if (!cells_[index].wide) placed += cellCount(cells_[index].low, cells_[index].high);
    }
    // Twice as many buckets as entries, so that a query's buckets seldom hold other cells' or groups' boxes.
    const size_t bucketCount = std::bit_ceil(std::max(kFewestBuckets, 2 * static_cast<size_t>(placed)));
    starts_.assign(bucketCount + 1, 0);
    moved_.assign(bucketCount, kEnd);
    entries_.clear();
    wide_.clear();
    placings_.assign(boxes.size(), 0);
    if (marks_.size() < boxes.size()) marks_.resize(boxes.size(), 0);
    // Counts each bucket's boxes, then places them after those of the buckets before it.
    for (uint32_t index = 0; index < boxes.size(); ++index) {
        if (cells_[index].wide) {
            wide_.push_back(index);
            continue;
        }
        forEachBucket(cells_[index], slotOf(groups_[index]), [&](uint32_t bucket) { ++starts_[bucket]; });
    }
    for (size_t bucket = 0; bucket < bucketCount; ++bucket) starts_[bucket + 1] += starts_[bucket];
    sorted_.resize(starts_[bucketCount]);
    // Filled from the end of each bucket, the last box first, so each bucket's boxes go in order and its
    // start is where the filling stops.
    for (uint32_t index = static_cast<uint32_t>(boxes.size()); index-- > 0;) {
        if (cells_[index].wide) continue;
        forEachBucket(cells_[index], slotOf(groups_[index]),
                      [&](uint32_t bucket) { sorted_[--starts_[bucket]] = index; });
    }
}

void BroadPhase::move(uint32_t index, const Bounds& box) {
    boxes_[index] = box;
    const Cells now = cellsOf(box);
    if (now == cells_[index]) return;
    if (cells_[index].wide) {
        const auto at = std::find(wide_.begin(), wide_.end(), index);
        std::swap(*at, wide_.back());
        wide_.pop_back();
    }
    cells_[index] = now;
    ++placings_[index];
    insertMoved(index);
}

void BroadPhase::query(const Bounds& region, uint32_t groups, std::vector<uint32_t>& found) {
    if (exhaustive_) {
        for (uint32_t index = 0; index < boxes_.size(); ++index) found.push_back(index);
        return;
    }
    if (++epoch_ == 0) {
        std::fill(marks_.begin(), marks_.end(), 0);
        epoch_ = 1;
    }
    const auto note = [&](uint32_t index) {
        if (groups_[index] != 0 && (groups_[index] & groups) == 0) return;
        if (marks_[index] == epoch_) return;
        marks_[index] = epoch_;
        if (boxes_[index].overlaps(region)) found.push_back(index);
    };
    const Cells cells = cellsOf(region);
    if (cells.wide) {
        for (uint32_t index = 0; index < boxes_.size(); ++index) note(index);
        return;
    }
    for (const uint32_t index : wide_) note(index);
    // The slots asked for, and that of the boxes in no group.
    for (uint64_t slots = slotsPresent_ & ((uint64_t{1} << kNoGroupSlot) | groups); slots != 0;
         slots &= slots - 1) {
        const auto slot = static_cast<uint32_t>(std::countr_zero(slots));
        forEachBucket(cells, slot, [&](uint32_t bucket) {
            for (uint32_t at = starts_[bucket]; at < starts_[bucket + 1]; ++at)
                if (placings_[sorted_[at]] == 0) note(sorted_[at]);
            for (uint32_t at = moved_[bucket]; at != kEnd; at = entries_[at].next)
                if (entries_[at].placing == placings_[entries_[at].index]) note(entries_[at].index);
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
    forEachBucket(cells_[index], slotOf(groups_[index]), [&](uint32_t bucket) {
        entries_.push_back({index, placings_[index], moved_[bucket]});
        moved_[bucket] = static_cast<uint32_t>(entries_.size() - 1);
    });
}

}  // namespace engine
