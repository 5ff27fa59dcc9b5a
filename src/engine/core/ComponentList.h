#pragma once

#include <memory>
#include <vector>

namespace engine {

// Weak references to components of one kind, in the order they were added; a destroyed component drops
// out by itself. A pass reads whether each one is still there without taking a reference to it.
template <class T>
class ComponentList {
public:
    void add(const std::shared_ptr<T>& component) { entries_.push_back({component, component.get()}); }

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
    std::vector<Entry> entries_;
};

}  // namespace engine
