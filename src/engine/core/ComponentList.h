#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/LiveSlots.h"

namespace engine {

// Weak references to components of one kind, in the order they were added; a component drops out by
// itself once its object is let go. A pass reads whether each one is still there from the engine's
// component slots (Engine::componentSlots), not from the component.
template <class T>
class ComponentList {
public:
    explicit ComponentList(const LiveSlots& slots) : slots_(slots) {}

    // The ones gone are dropped once the list has doubled since they last were, so that adding costs the
    // same on average however long the list.
    void add(T& component) {
        if (entries_.size() >= tidyAt_) {
            forgetDestroyed();
            tidyAt_ = std::max(kFirstTidy, 2 * entries_.size());
        }
        entries_.push_back({&component, component.liveTicket()});
    }

    // Calls `visit` with each live one, in the order added; `visit` must not add to the list nor let a
    // component go.
    template <class F>
    void forEach(const F& visit) const {
        for (const Entry& entry : entries_)
            if (slots_.live(entry.ticket)) visit(*entry.component);
    }
    void forgetDestroyed() {
        std::erase_if(entries_, [this](const Entry& entry) { return !slots_.live(entry.ticket); });
    }
    // forgetDestroyed() and forEach() in one pass, which reads each entry once. `visit` is given each one's
    // slot in Engine::runStates() too, to tell whether it runs without reading it.
    template <class F>
    void forgetDestroyedAndForEach(const F& visit) {
        auto kept = entries_.begin();
        const auto end = entries_.end();
        for (auto entry = entries_.begin(); entry != end; ++entry) {
            if (!slots_.live(entry->ticket)) continue;
            if (kept != entry) *kept = *entry;
            T& component = *kept->component;
            const uint32_t slot = kept->ticket.slot;
            ++kept;
            visit(component, slot);
        }
        entries_.erase(kept, end);
    }

private:
    struct Entry {
        T* component;
        LiveSlots::Ticket ticket;
    };
    static constexpr size_t kFirstTidy = 16;
    const LiveSlots& slots_;
    std::vector<Entry> entries_;
    size_t tidyAt_ = kFirstTidy;
};

}  // namespace engine
