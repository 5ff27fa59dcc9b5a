#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/animation/ObjectSlots.h"
#include "engine/animation/TweenState.h"

namespace engine {

// The tween states, each built in place in a fixed-size piece of memory. Pieces come in blocks that never
// move, so a state stays where it is while callbacks make more; a state's slot is let go with it and used
// again with its generation moved on, so an old TweenId finds nothing. The states of each target are
// chained, for killing them all.
class TweenStore {
public:
    // Room for the largest kind of tween (a path holds its path's lengths and ends in three cache lines).
    // The common kinds (a value tween with a small setter, a move, a scale) fit in two; they are kept apart
    // from the larger ones, so that a pass over them reads no more.
    static constexpr size_t kStateSize = 192;
    static constexpr size_t kSmallStateSize = 128;

    TweenStore() = default;
    TweenStore(const TweenStore&) = delete;
    TweenStore& operator=(const TweenStore&) = delete;
    ~TweenStore();

    template <class State, class... Args>
    TweenId make(Args&&... args) {
        static_assert(std::is_base_of_v<TweenState, State>);
        static_assert(sizeof(State) <= kStateSize && alignof(State) <= kLineSize);
        constexpr bool small = sizeof(State) <= kSmallStateSize;
        const uint32_t slot = takeSlot();
        void* piece = small ? smallPieces_.take() : largePieces_.take();
        State* state = new (piece) State(std::forward<Args>(args)...);
        Place& place = places_[slot];
        place.state = state;
        place.small = small;
        place.sequence = std::is_same_v<State, SequenceState>;
        chain(slot);
        return {slot, place.generation};
    }

    TweenState* find(TweenId id) const {
        return id.slot < places_.size() && places_[id.slot].generation == id.generation
                   ? places_[id.slot].state
                   : nullptr;
    }
    // The id of the state kept in `slot`.
    TweenId idOf(uint32_t slot) const { return {slot, places_[slot].generation}; }
    // Destroys the state (a sequence's members with it) and frees its slot.
    void release(TweenId id);
    // The state's callbacks, made on first use. Their memory is used again once the state is let go.
    TweenState::Callbacks& callbacks(TweenState& state);

    // `object` is destroyed: its states read as gone and leave its chain.
    void forget(const GameObject& object);
    // Calls `visit` with each state made for `object` that is still kept and not gone; `visit` must not
    // make or release any.
    template <class Visit>
    void forEachOf(const GameObject& object, const Visit& visit) const {
        const uint32_t* first = firstOf_.find(&object);
        if (!first) return;
        for (uint32_t slot = *first; slot != kNone; slot = links_[slot].next) visit(*places_[slot].state);
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kLineSize = 64;

    // Pieces of `Size` bytes on cache lines, in blocks that never move; a piece given back is handed out
    // again first. Giving one back never allocates.
    template <size_t Size>
    class Pieces {
    public:
        void* take() {
            if (!free_.empty()) {
                void* piece = free_.back();
                free_.pop_back();
                return piece;
            }
            if (usedInLast_ == kBlockPieces) {
                blocks_.push_back(std::make_unique_for_overwrite<Piece[]>(kBlockPieces));
                free_.reserve(blocks_.size() * kBlockPieces);
                usedInLast_ = 0;
            }
            return &blocks_.back()[usedInLast_++];
        }
        void give(void* piece) { free_.push_back(piece); }

    private:
        static constexpr size_t kBlockPieces = 256;
        struct alignas(kLineSize) Piece {
            std::byte bytes[Size];
        };
        std::vector<std::unique_ptr<Piece[]>> blocks_;
        size_t usedInLast_ = kBlockPieces;
        std::vector<void*> free_;
    };

    // What a pass reads of a slot, in 16 bytes.
    struct Place {
        TweenState* state = nullptr;  // in its piece while kept
        uint32_t generation = 1;
        bool small = false;  // its piece
        bool sequence = false;
    };
    // A slot's link in the chain of its target's states.
    struct Link {
        const GameObject* target = nullptr;
        uint32_t previous = kNone;
        uint32_t next = kNone;
    };

    uint32_t takeSlot();
    // Destroys the state and its callbacks and gives their memory back.
    void destroy(const Place& place);
    void chain(uint32_t slot);
    void unchain(uint32_t slot);

    Pieces<kSmallStateSize> smallPieces_;
    Pieces<kStateSize> largePieces_;
    Pieces<sizeof(TweenState::Callbacks)> callbackPieces_;
    std::vector<Place> places_;
    std::vector<Link> links_;  // by slot, as places_
    std::vector<uint32_t> free_;
    ObjectSlots firstOf_;  // the first slot of each target's chain
};

}  // namespace engine
