#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

class GameObject;

// An object's children in their order. Taking one out shifts the shorter side of the list: the oldest
// children, near the front, usually go first, and a parent may hold a thousand.
class ChildList {
public:
    using const_iterator = std::vector<GameObject*>::const_iterator;

    const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(start_); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size() - start_; }
    bool empty() const { return size() == 0; }
    GameObject* operator[](size_t index) const { return items_[start_ + index]; }
    GameObject* front() const { return items_[start_]; }
    GameObject* back() const { return items_.back(); }

    void push_back(GameObject* child) { items_.push_back(child); }
    // Puts `child` at place `index` (the last place when past the end).
    void insert(size_t index, GameObject* child) {
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(start_ + std::min(index, size())), child);
    }
    // Takes `child` out, where it is at most once.
    void erase(const GameObject* child) {
        const auto first = items_.begin() + static_cast<std::ptrdiff_t>(start_);
        const auto place = std::find(first, items_.end(), child);
        if (place == items_.end()) return;
        if (place - first < items_.end() - place) {
            std::move_backward(first, place, place + 1);
            ++start_;
        } else {
            items_.erase(place);
        }
        // The room freed at the front is given back once it is half the list.
        if (start_ > kFrontRoom && start_ > size()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(start_));
            start_ = 0;
        }
    }

private:
    static constexpr size_t kFrontRoom = 16;
    std::vector<GameObject*> items_;
    size_t start_ = 0;  // the children are items_[start_] onwards
};

}  // namespace engine
