/*
 * Tracks the state each layer plays and turns its end into a delayed call. Play() records the
 * play, restarts the layer's clock and schedules the end, at which the handlers registered for
 * that state run. The length is read once, in Play(), so a later setStateLength() affects only
 * later plays.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    plays_.push_back({layer, std::string(state), normalizedTime});
    current_[layer].assign(state);
    Timing& timing = timing_[layer];
    if (timing.endCall.empty()) timing.endCall = endCallName(layer);
    // The end of a layer's state is a named delayed call, so it follows game time and dies with us.
    cancelInvoke(timing.endCall);
    const auto length = lengths_.find(state);
    timing.start = engine().time();
    timing.length = length == lengths_.end() ? 0.0 : length->second;
    timing.from = normalizedTime;
    // The replaced state's end call is already cancelled here, so a state without a length
    // silences it too.
    if (length == lengths_.end()) return;
    // A state of 2 seconds played from 0.25 has 2 * 0.75 = 1.5 seconds left; from 1 or beyond,
    // none.
    const double remaining = length->second * (1.0 - std::clamp(normalizedTime, 0.0f, 1.0f));
    // The state's name is a key of lengths_, which keeps it for as long as we live.
    invoke(timing.endCall, remaining, [this, name = &length->first] {
        // Looked up when the call fires, so handlers added after Play() still run.
        const auto handlers = endHandlers_.find(*name);
        if (handlers != endHandlers_.end()) handlers->second.run(*this, "state end \"" + *name + "\"");
    });
}

void Animator::SetBool(std::string_view name, bool value) {
    const auto it = bools_.find(name);
    if (it != bools_.end())
        it->second = value;
    else
        bools_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const std::string& Animator::currentState(int layer) const {
    // Static because the caller gets a reference, which must outlive this call.
    static const std::string kNone;
    const auto it = current_.find(layer);
    return it == current_.end() ? kNone : it->second;
}

float Animator::normalizedTime(int layer) const {
    const auto it = timing_.find(layer);
    if (it == timing_.end()) return 0.0f;
    const Timing& timing = it->second;
    // Covers a length of 0 as well, which would otherwise divide by zero.
    if (timing.length <= 0) return timing.from;
    // One second into a 2 second state begun at 0.25 gives 0.25 + 0.5 = 0.75.
    return timing.from + static_cast<float>((engine().time() - timing.start) / timing.length);
}

void Animator::setStateLength(std::string_view state, double seconds) {
    // Entries are overwritten but never erased, since a pending end call holds a pointer to its
    // key. A negative length becomes 0, which still has an end event.
    lengths_.insert_or_assign(std::string(state), std::max(0.0, seconds));
}

void Animator::onStateEnd(std::string_view state, std::function<void()> handler) {
    auto it = endHandlers_.find(state);
    if (it == endHandlers_.end()) it = endHandlers_.emplace(std::string(state), Handlers<>{}).first;
    it->second.add(std::move(handler));
}

std::shared_ptr<Component> Animator::clone() const {
    auto copy = std::make_shared<Animator>();
    copy->setEnabled(enabled());
    copy->bools_ = bools_;
    copy->lengths_ = lengths_;
    return copy;
}

std::string Animator::endCallName(int layer) {
    return "animator state end, layer " + std::to_string(layer);
}

}  // namespace engine
