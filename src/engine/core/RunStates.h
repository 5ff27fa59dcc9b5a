#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Whether each component runs, one byte a component in one array: a pass over a hook list tells the
// running ones, and letting go tells the destroyed ones, without reading the components or their objects.
// A component keeps its slot from being added until its object is let go.
class RunStates {
public:
    using State = uint8_t;
    static constexpr State kStarted = 1;
    static constexpr State kEnabled = 2;
    static constexpr State kShown = 4;  // its object is active in the hierarchy
    static constexpr State kGone = 8;   // its object is destroyed
    static constexpr uint32_t kNoSlot = UINT32_MAX;

    // A slot for a new component; its state is set next.
    uint32_t take() {
        if (free_.empty()) {
            states_.push_back(0);
            return static_cast<uint32_t>(states_.size() - 1);
        }
        const uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    void release(uint32_t slot) { free_.push_back(slot); }
    void set(uint32_t slot, State state) { states_[slot] = state; }

    // Started, enabled (or `disabledToo`), on an object alive and shown.
    bool runs(uint32_t slot, bool disabledToo = false) const {
        const State needed = disabledToo ? kStarted | kShown : kStarted | kEnabled | kShown;
        return (states_[slot] & (needed | kGone)) == needed;
    }
    bool gone(uint32_t slot) const { return (states_[slot] & kGone) != 0; }

private:
    std::vector<State> states_;
    std::vector<uint32_t> free_;
};

}  // namespace engine
