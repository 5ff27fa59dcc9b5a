/*
 * Moves tweens through their delay, start, loops and end, and plays sequences as tweens whose seek
 * steps their members. Steps that stay inside a loop are handled inline in the header; the rest
 * come to advanceOver, which seeks to a value first and fires callbacks after. A callback may
 * kill, restart or complete the tween it came from, so a pass remembers the epoch it began with
 * and stops once interrupted() reports a change.
 */
#include "engine/animation/TweenState.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
void TweenState::setDelay(double seconds) {
    if (has(kStarted)) return;
    delay_ = std::max(0.0, seconds);
    // Set during the delay, this starts the whole wait again.
    delayLeft_ = delay_;
}

void TweenState::setLoops(int count, LoopType type) {
    loops_ = count < 0 ? Tween::kEndless : std::max(count, 1);
    loopType_ = type;
    setCompletedLoops(completedLoops_);  // the current loop may now play the other way
}

void TweenState::logFailure(std::string_view what) {
    // The bare throw raises the exception now being handled, so this may be called only from
    // inside a catch block, as runGuarded does.
    Engine::current().guarded(nullptr, what, [] { throw; });
}

void TweenState::fireSetUpdate(uint32_t epoch) {
    if (callbacks_->onUpdate && !interrupted(epoch)) runGuarded("tween onUpdate", callbacks_->onUpdate);
}

bool TweenState::begin(uint32_t epoch) {
    set(kStarted, true);
    // reset leaves prepared_ set, so a restarted tween keeps the start values it first captured,
    // though onStart fires again.
    if (!prepared_) {
        prepared_ = true;
        prepare();
    }
    return fire(callback(&Callbacks::onStart), "tween onStart", epoch);
}

void TweenState::advanceOver(double dt) {
    const uint32_t epoch = epoch_;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTimeEpsilon) return;
        // Time beyond the delay counts toward the loop: 0.5 left and a step of 0.7 carry 0.2 over.
        dt = std::max(0.0, -delayLeft_);
        delayLeft_ = 0;
    }
    if (!has(kStarted) && begin(epoch)) return;
    position_ += dt;
    // A long step may end several loops, each with its onStepComplete; a loop of no length ends one a step.
    while (duration <= kTimeEpsilon || position_ + kTimeEpsilon >= duration) {
        // The loop that ends here must be sought in its own direction, and setCompletedLoops
        // already switches to the next one's. With 3 loops of 1 second, position 2.5 ends loops 0
        // and 1 and goes on at 0.5 in loop 2.
        const int loop = completedLoops_;
        setCompletedLoops(loop + 1);
        seekAt(duration, backwardLoop(loop));
        if (interrupted(epoch)) return;
        if (loops_ >= 0 && completedLoops_ >= loops_) {
            set(kFinished, true);
            if (fire(callback(&Callbacks::onUpdate), "tween onUpdate", epoch) ||
                fire(callback(&Callbacks::onStepComplete), "tween onStepComplete", epoch))
                return;
            fire(callback(&Callbacks::onComplete), "tween onComplete", epoch);
            return;
        }
        if (fire(callback(&Callbacks::onStepComplete), "tween onStepComplete", epoch)) return;
        // Without this return an endless tween of no length would never leave the while.
        if (duration <= kTimeEpsilon) {
            position_ = 0;
            return;
        }
        position_ = std::max(0.0, position_ - duration);
    }
    seekAt(position_, backwardLoop(completedLoops_));
    fireUpdate(epoch);
}

void TweenState::reset() {
    position_ = 0;
    setCompletedLoops(0);
    delayLeft_ = delay_;
    set(kStarted, false);
    set(kFinished, false);
    if (prepared_) rewind();
}

void TweenState::restart() {
    if (has(kKilled | kGone)) return;
    ++epoch_;
    setPaused(false);
    reset();
}

void TweenState::complete() {
    if (!aliveOrKill() || loops_ < 0) return;
    // The new epoch stops a pass that is under way further up the stack, and guards this one.
    const uint32_t epoch = ++epoch_;
    delayLeft_ = 0;
    if (!has(kStarted) && begin(epoch)) return;
    setCompletedLoops(loops_);
    // A yoyo of 2 loops ends on loop 1, which runs backwards, so its played share here is 0.
    seekAt(duration, backwardLoop(loops_ - 1));
    if (interrupted(epoch)) return;
    set(kFinished, true);
    fire(callback(&Callbacks::onComplete), "tween onComplete", epoch);
}

void SequenceState::place(Item item) {
    duration = std::max(duration, item.start + item.length);
    items_.push_back(std::move(item));
}

void SequenceState::add(TweenState& tween, TweenId id, bool join) {
    if (!join) lastStart_ = duration;
    // The length is fixed now; later changes to the member's loops or delay do not move what
    // follows. Append 2 seconds, join 3, append again: the starts are 0, 0 and 3.
    place({lastStart_, tween.totalDuration(), &tween, id, {}});
}

void SequenceState::appendInterval(double seconds) {
    lastStart_ = duration;
    duration += std::max(0.0, seconds);
}

void SequenceState::appendCallback(std::function<void()> callback) {
    lastStart_ = duration;
    place({duration, 0.0, nullptr, {}, std::move(callback)});
}

void SequenceState::insertCallback(double time, std::function<void()> callback) {
    place({std::max(0.0, time), 0.0, nullptr, {}, std::move(callback)});
}

void SequenceState::kill() {
    TweenState::kill();
    for (auto& item : items_)
        if (item.tween) item.tween->kill();
}

void SequenceState::rewind() {
    // Latest first, so that the earliest member's start values are the ones that stay.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        it->fired = false;
        // Clears the finished flag too, so members that ended in the last loop play again.
        if (it->tween && !it->tween->has(kKilled | kGone)) it->tween->reset();
    }
    cursor_ = 0;
}

void SequenceState::seek(double loopTime, bool, float) {
    if (loopTime + kTimeEpsilon < cursor_) rewind();  // a new loop
    const uint32_t epoch = this->epoch();
    // Cut the time at every member's start and end, so that what happens inside one step still happens
    // in timeline order: a member ends before the next one starts, a callback fires at its time.
    while (true) {
        double next = loopTime;
        // From 1.5 to 2.5, with members at 0 to 2 and 2 to 5, the first cut is at 2: one gets its
        // last 0.5, then the other starts.
        for (const auto& item : items_)
            for (const double edge : {item.start, item.start + item.length})
                if (edge > cursor_ + kTimeEpsilon && edge < next) next = edge;
        for (size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (item.start > next + kTimeEpsilon) continue;
            if (item.tween) {
                const double from = std::max(cursor_, item.start);
                const double until = std::min(next, item.start + item.length);
                if (until + kTimeEpsilon >= from) item.tween->advance(std::max(0.0, until - from));
            } else if (!item.fired) {
                item.fired = true;
                // A copy, as the callback may add items and so move the one it is stored in.
                std::function<void()> callback = item.callback;
                if (fire(callback, "sequence callback", epoch)) return;
            }
            // Leaves cursor_ alone: a restart has already put it back to 0.
            if (interrupted(epoch)) return;
        }
        cursor_ = next;
        if (next + kTimeEpsilon >= loopTime) return;
    }
}

}  // namespace engine
