#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/TweenState.h"

namespace engine {

// The tween states, each built in place in a fixed-size slot. Slots come in blocks that never move, so a
// state stays where it is while callbacks make more; a slot let go is used again with its generation moved
// on, so an old TweenId finds nothing. The states of each target are chained, for killing them all.
class TweenStore {
public:
    // Room for the largest kind of tween.
    static constexpr size_t kStateSize = 192;

    TweenStore() = default;
    TweenStore(const TweenStore&) = delete;
    TweenStore& operator=(const TweenStore&) = delete;
    ~TweenStore();

    template <class State, class... Args>
    TweenId make(Args&&... args) {
        static_assert(std::is_base_of_v<TweenState, State>);
        static_assert(sizeof(State) <= kStateSize && alignof(State) <= alignof(Storage));
        const uint32_t slot = takeSlot();
        State* state = new (storage(slot)) State(std::forward<Args>(args)...);
        Place& place = places_[slot];
        place.state = state;
        place.sequence = std::is_same_v<State, SequenceState>;
        chain(slot);
        return {slot, place.generation};
    }

    TweenState* find(TweenId id) const {
        return id.slot < places_.size() && places_[id.slot].generation == id.generation
                   ? places_[id.slot].state
                   : nullptr;
    }
    // Asks for the memory of a state about to be read.
    void prefetch(TweenId id) const {
        if (id.slot >= places_.size()) return;
        const char* state = reinterpret_cast<const char*>(places_[id.slot].state);
        if (!state) return;
        for (size_t line = 0; line < kStateSize; line += 64) __builtin_prefetch(state + line);
    }
    // Destroys the state (a sequence's members with it) and frees its slot.
    void release(TweenId id);

    // Calls `visit` with each state made for `object` that is still kept; `visit` must not make or
    // release any.
    template <class Visit>
    void forEachOf(const GameObject& object, const Visit& visit) const {
        const auto first = firstOf_.find(&object);
        if (first == firstOf_.end()) return;
        for (uint32_t slot = first->second; slot != kNone; slot = places_[slot].next)
            visit(*places_[slot].state);
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kBlockSlots = 256;
    struct alignas(64) Storage {  // on cache lines
        std::byte bytes[kStateSize];
    };
    struct Place {
        TweenState* state = nullptr;  // in its storage while kept
        const GameObject* target = nullptr;
        uint32_t generation = 1;
        uint32_t previous = kNone;  // of the same target
        uint32_t next = kNone;
        bool sequence = false;
    };

    void* storage(uint32_t slot) { return &blocks_[slot / kBlockSlots][slot % kBlockSlots]; }
    uint32_t takeSlot();
    void chain(uint32_t slot);
    void unchain(uint32_t slot);

    std::vector<std::unique_ptr<Storage[]>> blocks_;
    std::vector<Place> places_;
    std::vector<uint32_t> free_;
    std::unordered_map<const GameObject*, uint32_t> firstOf_;
};

}  // namespace engine
