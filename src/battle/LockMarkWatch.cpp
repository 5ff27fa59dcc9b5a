/*
 * Remembers by number the round in which a mark settled; the mark is quiet while that equals
 * round_. Followed transforms note mark numbers in room_ when they change, and the next quiet()
 * drains them through takeChanges, which sets those entries to 0. A new view or a full room moves
 * round_ on, so earlier entries no longer match.
 */
#include "battle/LockMarkWatch.h"

#include <algorithm>

namespace {

// Room for the changes between two asks: each followed transform notes at most once after each read.
constexpr size_t kSpareRoom = 64;

}  // namespace

LockMarkWatch& LockMarkWatch::make() {
    made_ = new LockMarkWatch();
    return *made_;
}

LockMarkWatch::LockMarkWatch() : room_(kSpareRoom) {
    changes_ = {room_.data(), room_.data() + room_.size()};
    watcher_ = engine::Transform::takeWatcher(changes_);
}

void LockMarkWatch::takeChanges() {
    // A room filled to the end cannot tell whether further changes were dropped, so all marks
    // wake.
    if (changes_.next == changes_.end) {
        nextRound();  // some changes found no room
    } else {
        for (const uint32_t* at = room_.data(); at != changes_.next; ++at)
            if (*at < settledAt_.size()) settledAt_[*at] = 0;
    }
    changes_.next = room_.data();
}

void LockMarkWatch::newView(const engine::Camera::View& view) {
    view_ = view;
    nextRound();
}

void LockMarkWatch::nextRound() {
    if (++round_ != 0) return;
    // Once in four billion rounds: no mark may seem to have settled in this one.
    std::fill(settledAt_.begin(), settledAt_.end(), 0);
    // 0 stands for an awake mark, so the round must not rest on it.
    round_ = 1;
}

bool LockMarkWatch::watchFor(uint32_t number, engine::Transform& transform) {
    constexpr auto place = engine::Transform::kOtherWatch;
    if (transform.watched(place)) {
        // If marks 3 and 5 share a target and 3 settled first, 5 is refused and stays awake. Once
        // 3 has left, its entry is cleared and 5 can take the transform over.
        const uint32_t holder = transform.watchedAs(place);
        if (holder == number) return true;
        if (holder < followed_.size() &&
            (followed_[holder].target == &transform || followed_[holder].marker == &transform))
            return false;
    }
    transform.watch(place, watcher_, number);
    return true;
}

uint32_t LockMarkWatch::join() {
    uint32_t number;
    if (free_.empty()) {
        number = static_cast<uint32_t>(followed_.size());
        followed_.emplace_back();
        settledAt_.push_back(0);
    } else {
        number = free_.back();
        free_.pop_back();
    }
    if (room_.size() < 2 * followed_.size() + kSpareRoom) {
        // Noted changes are handled before the resize, which may move the storage that changes_
        // points into.
        if (changes_.next != room_.data()) takeChanges();
        room_.resize(4 * followed_.size() + kSpareRoom);
        changes_ = {room_.data(), room_.data() + room_.size()};
    }
    return number;
}

void LockMarkWatch::settle(uint32_t number, engine::Transform& target, engine::Transform& marker) {
    // Without a watcher no change would be noted, so the mark must stay awake.
    if (watcher_ == 0 || number == kNoNumber) return;
    followed_[number] = {&target, &marker};
    if (!watchFor(number, target) || !watchFor(number, marker)) return;
    // Read now, each notes its next change.
    target.world();
    marker.world();
    settledAt_[number] = round_;
}

void LockMarkWatch::leave(uint32_t number) {
    if (number == kNoNumber) return;
    followed_[number] = {};
    settledAt_[number] = 0;
    free_.push_back(number);
}
