/*
 * Turns calls on a tween handle into calls on the state it names. A handle holds just a pointer
 * and an id and looks the state up again at each use, so a stale handle finds nothing instead of a
 * dangling state. Changes go through one helper that does nothing when the lookup fails. Building
 * a sequence resolves both handles before it ties the member to the sequence.
 */
#include "engine/animation/Tween.h"

#include "engine/animation/TweenState.h"
#include "engine/animation/Tweens.h"

namespace engine {

TweenState* Tween::state() const {
    return tweens_ ? tweens_->find(id_) : nullptr;
}

bool Tween::isActive() const {
    const TweenState* state = this->state();
    // A finished or killed tween may still have a state, so finding one is not enough.
    return state && state->isActive();
}

bool Tween::isPlaying() const {
    const TweenState* state = this->state();
    return state && state->isActive() && !state->paused();
}

// Asks that the state is kept, not that it is active. `change` runs before this returns, so the
// callers' lambdas may capture their arguments by reference.
template <class Change>
Tween& Tween::with(Change change) {
    if (TweenState* state = this->state()) change(*state);
    return *this;
}

Tween& Tween::setEase(Ease ease) {
    return with([&](TweenState& s) { s.ease = ease; });
}

Tween& Tween::setLoops(int count, LoopType type) {
    return with([&](TweenState& s) { s.setLoops(count, type); });
}

Tween& Tween::setDelay(double seconds) {
    return with([&](TweenState& s) { s.setDelay(seconds); });
}

Tween& Tween::setTimeScale(float scale) {
    return with([&](TweenState& s) { s.setTimeScale(scale); });
}

float Tween::timeScale() const {
    const TweenState* state = this->state();
    return state ? state->timeScale() : 1.0f;
}

Tween& Tween::onStart(std::function<void()> callback) {
    return with([&](TweenState& s) { tweens_->callbacks(s).onStart = std::move(callback); });
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    return with([&](TweenState& s) { tweens_->callbacks(s).onUpdate = std::move(callback); });
}

Tween& Tween::onStepComplete(std::function<void()> callback) {
    return with([&](TweenState& s) { tweens_->callbacks(s).onStepComplete = std::move(callback); });
}

Tween& Tween::onComplete(std::function<void()> callback) {
    return with([&](TweenState& s) { tweens_->callbacks(s).onComplete = std::move(callback); });
}

Tween& Tween::onWaypoint(std::function<void(int)> callback) {
    return with([&](TweenState& s) { tweens_->callbacks(s).onWaypoint = std::move(callback); });
}

void Tween::pause() {
    // Of step and advance, only step heeds this flag; a sequence moves its members through
    // advance, so a paused member still plays with its sequence.
    with([](TweenState& s) { s.setPaused(true); });
}

void Tween::resume() {
    with([](TweenState& s) { s.setPaused(false); });
}

void Tween::restart() {
    with([](TweenState& s) { s.restart(); });
}

void Tween::kill() {
    with([](TweenState& s) { s.kill(); });
}

void Tween::complete() {
    with([](TweenState& s) { s.complete(); });
}

void Tween::customStep(double deltaTime) {
    with([&](TweenState& s) { s.step(deltaTime); });
}

SequenceState* Sequence::sequenceState() const {
    // Unchecked cast: the id must name a SequenceState. A null state stays null.
    return static_cast<SequenceState*>(state());
}

Sequence& Sequence::addMember(const Tween& tween, bool join) {
    SequenceState* sequence = sequenceState();
    TweenState* member = tween.state();
    // Refused are the sequence itself, a tween that already has a sequence to drive it, and one
    // finished or killed.
    if (sequence && member && member != sequence && !member->inSequence() && !member->isDone()) {
        // Makes listed() false for the member, so that the frame and the sequence do not both step
        // it.
        member->joinSequence();
        tweens_->joinedSequence(tween.id_);
        sequence->add(*member, tween.id_, join);
    }
    return *this;
}

Sequence& Sequence::append(const Tween& tween) {
    return addMember(tween, false);
}

Sequence& Sequence::join(const Tween& tween) {
    return addMember(tween, true);
}

Sequence& Sequence::appendInterval(double seconds) {
    if (const auto sequence = sequenceState()) sequence->appendInterval(seconds);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (const auto sequence = sequenceState()) sequence->appendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(double time, std::function<void()> callback) {
    if (const auto sequence = sequenceState()) sequence->insertCallback(time, std::move(callback));
    return *this;
}

}  // namespace engine
