/*
 * Gathers events from a queue, played timelines and a tap schedule into one batch per frame and
 * hands them on in turn. deliver() fills the batch; dispatch() updates the pointer's state before
 * it tells a button or the scene of a pointer event. A press over a button sets a flag that lasts
 * until the release and keeps the moves and the release between them from the scene.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/InputTimeline.h"
#include "engine/widgets/Button.h"

namespace engine {

void Input::play(const InputTimeline& timeline) {
    const double start = engine_.realTime();
    for (const auto& [at, event] : timeline.events()) {
        const double due = start + at;
        // Goes after entries of the same due time, so a timeline played earlier comes first.
        // Played at 10, an event at 0.5 is due at 10.5.
        const auto after =
            std::upper_bound(scripted_.begin(), scripted_.end(), due,
                             [](double time, const auto& entry) { return time < entry.first; });
        scripted_.insert(after, {due, event});
    }
}

void Input::playTaps(const TapSchedule& taps) {
    // A new schedule replaces the one before it and starts from its own event 0.
    taps_ = taps;
    tapsStart_ = engine_.realTime();
    nextTap_ = 0;
}

void Input::deliver() {
    batch_.clear();
    std::swap(batch_, queued_);
    const double now = engine_.realTime() + Engine::kTimeEpsilon;
    // The due events of the timelines and of the taps, merged by time (a timeline's first on a tie).
    auto scripted = scripted_.begin();
    while (true) {
        const auto tap = taps_ ? taps_->event(nextTap_) : std::nullopt;
        const bool tapDue = tap && tapsStart_ + tap->first <= now;
        const bool scriptedDue = scripted != scripted_.end() && scripted->first <= now;
        // With taps due at 1.9 and 2.0 and a timeline event at 2.0, the order is the tap of 1.9,
        // the timeline's event, then the tap of 2.0.
        if (scriptedDue && (!tapDue || scripted->first <= tapsStart_ + tap->first)) {
            batch_.push_back((scripted++)->second);
        } else if (tapDue) {
            batch_.push_back(tap->second);
            ++nextTap_;
        } else {
            break;
        }
    }
    // Taken out before any dispatch: a handler that calls play() inserts into this vector, which
    // would invalidate the iterator.
    scripted_.erase(scripted_.begin(), scripted);
    // Events queued while these are delivered wait for the next frame.
    for (const InputEvent& event : batch_) dispatch(event);
}

void Input::dispatch(const InputEvent& event) {
    const PointerEvent pointer{event.position};
    switch (event.kind) {
        case InputEvent::Kind::Key:
            engine_.forEachRunning(ComponentHook::Key, "onKey", [&](Component& c) { c.onKey(event.key); });
            return;
        case InputEvent::Kind::PointerDown:
            position_ = event.position;
            down_ = true;
            downPosition_ = event.position;
            downFrame_ = engine_.frameCount();
            if (Button* button = buttonAt(event.position)) {
                pressOnButton_ = true;
                pressedButton_ = button->weak_from_this();
                return;
            }
            pressOnButton_ = false;
            engine_.forEachRunning(ComponentHook::PointerDown, "onPointerDown",
                                   [&](Component& c) { c.onPointerDown(pointer); });
            return;
        case InputEvent::Kind::PointerMove:
            position_ = event.position;
            if (down_ && pressOnButton_) return;
            engine_.forEachRunning(ComponentHook::PointerMove, "onPointerMove",
                                   [&](Component& c) { c.onPointerMove(pointer); });
            return;
        case InputEvent::Kind::PointerUp:
            position_ = event.position;
            down_ = false;
            // The flag, not the button, decides who gets the release: the scene does not hear it
            // even when the button is gone. The locked pointer keeps the component alive through
            // click().
            if (std::exchange(pressOnButton_, false)) {
                auto pressed = pressedButton_.lock();
                pressedButton_.reset();
                if (auto* button = static_cast<Button*>(pressed.get());
                    button && !button->gameObject().isDestroyed() && button->screenRect &&
                    button->screenRect->contains(event.position))
                    button->click();
                return;
            }
            engine_.forEachRunning(ComponentHook::PointerUp, "onPointerUp",
                                   [&](Component& c) { c.onPointerUp(pointer); });
            return;
    }
}

bool Input::pointerWentDown() const {
    // Nothing resets this: it turns false by itself once the frame count moves on.
    return downFrame_ == engine_.frameCount();
}

Button* Input::buttonAt(const glm::vec2& point) const {
    // The last made is the one on top.
    const HookList& buttons = engine_.hookList(ComponentHook::Button);
    // Testing before the decrement ends the loop at index 0, and at once for an empty list, though
    // the index is unsigned.
    for (size_t at = buttons.size(); at-- > 0;) {
        if (!engine_.runs(buttons.slot(at))) continue;
        auto& button = static_cast<Button&>(buttons.component(at));
        if (button.acceptsInput() && button.screenRect && button.screenRect->contains(point)) return &button;
    }
    return nullptr;
}

}  // namespace engine
