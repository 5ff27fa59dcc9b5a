/*
 * Keeps tween states and their callbacks in reused memory, found by slot and generation. Each
 * state whose target lives is also linked into that target's chain, so the target's end can reach
 * them all. That end only marks states as gone and unlinks them; release is what destroys a state
 * and frees its slot.
 */
#include "engine/animation/TweenStore.h"

#include <utility>

namespace engine {

TweenStore::~TweenStore() {
    for (const Place& place : places_)
        if (place.state) destroy(place);
}

TweenState::Callbacks& TweenStore::callbacks(TweenState& state) {
    if (!state.callbacks_) state.callbacks_ = new (callbackPieces_.take()) TweenState::Callbacks();
    return *state.callbacks_;
}

void TweenStore::destroy(const Place& place) {
    // Read before the state that holds the pointer is destroyed.
    TweenState::Callbacks* callbacks = place.state->callbacks_;
    std::destroy_at(place.state);
    if (place.small)
        smallPieces_.give(place.state);
    else
        largePieces_.give(place.state);
    if (!callbacks) return;
    std::destroy_at(callbacks);
    callbackPieces_.give(callbacks);
}

uint32_t TweenStore::takeSlot() {
    if (!free_.empty()) {
        const uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    const auto slot = static_cast<uint32_t>(places_.size());
    places_.emplace_back();
    links_.emplace_back();
    free_.reserve(places_.capacity());  // so that letting a slot go never allocates
    return slot;
}

void TweenStore::release(TweenId id) {
    TweenState* state = find(id);
    if (!state) return;
    // Members go first, while the sequence's item list still exists to name them.
    if (places_[id.slot].sequence)
        static_cast<const SequenceState*>(state)->forEachMember([this](TweenId member) { release(member); });
    unchain(id.slot);
    Place& place = places_[id.slot];
    // The slot is emptied and its generation moved on before destroy runs, so a destructor that
    // looks up this id finds nothing. The slot becomes free only afterwards.
    const Place kept = place;
    place.state = nullptr;
    ++place.generation;
    destroy(kept);
    free_.push_back(id.slot);
}

void TweenStore::chain(uint32_t slot) {
    Link& link = links_[slot];
    const TweenState& state = *places_[slot].state;
    link.target = state.has(TweenState::kGone) ? nullptr : state.target;
    link.previous = kNone;
    link.next = kNone;
    if (!link.target) return;
    const auto [first, fresh] = firstOf_.tryEmplace(link.target, slot);
    if (fresh) return;
    // The new slot goes in front: adding 7 to a chain that starts at 4 gives 7, then 4.
    link.next = *first;
    links_[*first].previous = slot;
    *first = slot;
}

void TweenStore::forget(const GameObject& object) {
    const uint32_t* first = firstOf_.find(&object);
    if (!first) return;
    for (uint32_t slot = *first; slot != kNone;) {
        places_[slot].state->set(TweenState::kGone, true);
        // Reads the next slot while clearing the link; with no target left in it, a later unchain
        // does nothing.
        slot = std::exchange(links_[slot], Link{}).next;
    }
    firstOf_.erase(&object);
}

void TweenStore::unchain(uint32_t slot) {
    Link& link = links_[slot];
    if (!link.target) return;
    if (link.next != kNone) links_[link.next].previous = link.previous;
    if (link.previous != kNone)
        links_[link.previous].next = link.next;
    else if (link.next != kNone)
        *firstOf_.find(link.target) = link.next;
    else
        firstOf_.erase(link.target);
    link.target = nullptr;
}

}  // namespace engine
