/*
 * Maps a window of entries, starting at first_, onto pooled row objects. Count changes, scrolling,
 * refreshes and the replacement of destroyed rows all go through bindRows(), which calls the
 * binder only for rows whose entry moved or lies at or after its argument. Passing total_
 * therefore forces no row to bind again, since shown entries lie below it.
 */
#include "engine/widgets/ListView.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ListView::setTotalCount(int count) {
    total_ = std::max(count, 0);
    bindRows(total_);
}

void ListView::refreshFrom(int index) {
    bindRows(index);
}

bool ListView::scrollTo(int index) {
    if (!vertical) return false;
    if (index >= first_ && index < first_ + poolSize() - 1) return true;  // already in full view
    // Scrolling down puts the entry in the last full row: with a pool of 11, going from 0 to entry
    // 20 sets first_ to 11.
    first_ = index < first_ ? index : index - (poolSize() - 2);
    bindRows(total_);
    return true;
}

GameObject* ListView::rowAt(int index) const {
    const int k = index - first_;
    if (k < 0 || k >= std::min(poolSize(), total_ - first_) || k >= static_cast<int>(rows_.size()))
        return nullptr;
    return rows_[k].get();
}

void ListView::update(float) {
    if (std::any_of(rows_.begin(), rows_.end(), [](const ObjectHandle& row) { return !row; }))
        bindRows(total_);
}

int ListView::poolSize() const {
    const int fits = rowHeight > 0 ? static_cast<int>(std::floor(viewHeight / rowHeight)) : 0;
    return std::max(fits, 1) + 1;
}

void ListView::bindRows(int fromIndex) {
    // Goes backwards so that erasing leaves the indexes still to visit valid; rows_ and bound_
    // must stay parallel.
    for (size_t k = rows_.size(); k-- > 0;)
        if (!rows_[k]) {
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(k));
            bound_.erase(bound_.begin() + static_cast<std::ptrdiff_t>(k));
        }
    const int shown = std::min(poolSize(), total_);
    first_ = std::clamp(first_, 0, std::max(total_ - shown, 0));
    GameObject* parent = content.get();
    while (parent && factory_ && static_cast<int>(rows_.size()) < shown) {
        rows_.push_back(factory_(*parent).handle());
        // -1 matches no entry, so the loop below binds the new row.
        bound_.push_back(-1);
    }
    for (int k = 0; k < static_cast<int>(rows_.size()); ++k) {
        GameObject* row = rows_[k].get();
        const int entry = first_ + k;
        row->setActive(k < shown);
        if (k >= shown) {
            bound_[k] = -1;
        } else if (bound_[k] != entry || entry >= fromIndex) {
            bound_[k] = entry;
            if (binder_) binder_(*row, entry);
        }
    }
}

}  // namespace engine
