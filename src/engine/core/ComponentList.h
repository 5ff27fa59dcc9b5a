#pragma once

#include <memory>
#include <vector>

namespace engine {

// Weak references to components of one kind, in the order they were added; a destroyed component drops
// out by itself.
template <class T>
class ComponentList {
public:
    void add(const std::shared_ptr<T>& component) { entries_.push_back(component); }

    // Calls `visit` with each live one, in the order added; `visit` must not add to the list.
    template <class F>
    void forEach(const F& visit) const {
        for (const auto& entry : entries_)
            if (auto component = entry.lock()) visit(*component);
    }
    void forgetDestroyed() {
        std::erase_if(entries_, [](const auto& entry) { return entry.expired(); });
    }

private:
    std::vector<std::weak_ptr<T>> entries_;
};

}  // namespace engine
