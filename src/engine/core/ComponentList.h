#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

// Weak references to components of one kind, in the order they were added; a destroyed component drops
// out by itself. A pass reads whether each one is still there without taking a reference to it.
template <class T>
class ComponentList {
public:
    // The destroyed ones are dropped once the list has doubled since they last were, so that adding costs
    // the same on average however long the list.
    void add(const std::shared_ptr<T>& component) {
        if (entries_.size() >= tidyAt_) {
            forgetDestroyed();
            tidyAt_ = std::max(kFirstTidy, 2 * entries_.size());
        }
        entries_.push_back({component, component.get()});
    }

    // Calls `visit` with each live one, in the order added; `visit` must not add to the list nor let a
    // component go.
    template <class F>
    void forEach(const F& visit) const {
        for (const Entry& entry : entries_)
            if (!entry.weak.expired()) visit(*entry.component);
    }
    void forgetDestroyed() {
        std::erase_if(entries_, [](const Entry& entry) { return entry.weak.expired(); });
    }
    // forgetDestroyed() and forEach() in one pass, which reads each entry once.
    template <class F>
    void forgetDestroyedAndForEach(const F& visit) {
        auto kept = entries_.begin();
        const auto end = entries_.end();
        for (auto entry = entries_.begin(); entry != end; ++entry) {
            if (entry->weak.expired()) continue;
            if (kept != entry) *kept = std::move(*entry);
            T& component = *kept->component;
            ++kept;
            visit(component);
        }
        entries_.erase(kept, end);
    }

private:
    struct Entry {
        std::weak_ptr<T> weak;
        T* component;
    };
    static constexpr size_t kFirstTidy = 16;
    std::vector<Entry> entries_;
    size_t tidyAt_ = kFirstTidy;
};

}  // namespace engine
