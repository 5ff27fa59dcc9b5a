#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/LiveSlots.h"

namespace engine {

// Whether each component runs, one byte a component in one array: a pass over a hook list tells the
// running ones, and letting go tells the destroyed ones, without reading the components or their objects.
// A component keeps its slot from being added until its object is let go, which the slot's generation
// tells lists of components (slots()).
class RunStates {
public:
    using State = uint8_t;
    static constexpr State kStarted = 1;
    static constexpr State kEnabled = 2;
    static constexpr State kShown = 4;  // its object is active in the hierarchy
    static constexpr State kGone = 8;   // its object is destroyed
    static constexpr uint32_t kNoSlot = LiveSlots::kNone;

    // A slot for a new component; its state is set next.
    uint32_t take() {
        const uint32_t slot = slots_.take();
        if (slot == states_.size()) states_.push_back(0);
        return slot;
    }
    void release(uint32_t slot) { slots_.release(slot); }
    // The writes say whether runs() changed, for the hook lists' run bits.
    bool set(uint32_t slot, State state) { return write(slot, state); }
    const LiveSlots& slots() const { return slots_; }

    // Started, enabled (or `disabledToo`), on an object alive and shown.
    bool runs(uint32_t slot, bool disabledToo = false) const { return running(states_[slot], disabledToo); }
    bool gone(uint32_t slot) const { return (states_[slot] & kGone) != 0; }
    bool shown(uint32_t slot) const { return (states_[slot] & kShown) != 0; }
    bool markStarted(uint32_t slot) { return write(slot, static_cast<State>(states_[slot] | kStarted)); }
    bool setShown(uint32_t slot, bool shown) {
        return write(slot, static_cast<State>(shown ? states_[slot] | kShown : states_[slot] & ~kShown));
    }
    // Enabled on an object alive and shown, started or not.
    bool enabledAndShown(uint32_t slot) const {
        return (states_[slot] & (kEnabled | kShown | kGone)) == (kEnabled | kShown);
    }

private:
    static bool running(State state, bool disabledToo) {
        const State needed = disabledToo ? kStarted | kShown : kStarted | kEnabled | kShown;
        return (state & (needed | kGone)) == needed;
    }
    bool write(uint32_t slot, State state) {
        State& written = states_[slot];
        const bool ran = running(written, false);
        written = state;
        return running(state, false) != ran;
    }

    std::vector<State> states_{0};  // kNoSlot's: never runs
    LiveSlots slots_;
};

}  // namespace engine
