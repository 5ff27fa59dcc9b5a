/*
 * Turns queued and scripted input into component hooks and button clicks. A played timeline is
 * merged into scripted_, which stays sorted by absolute real time; delivery takes the queued
 * events first, then the scripted ones now due, and dispatches them one by one. Dispatch also
 * tracks the pointer, and a press that lands on a button belongs to that button alone: the moves
 * and the release that follow it do not reach the pointer hooks.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputTimeline.h"

namespace engine {

void Input::play(const InputTimeline& timeline) {
    const double start = engine_.realTime();
    for (const auto& [at, event] : timeline.events()) {
        const double due = start + at;
        // The search finds the first entry later than `due`, so an event lands behind those
        // already set for the same time. With entries at 1.0 and 2.0, a new one at 1.0 goes
        // between them.
        const auto after =
            std::upper_bound(scripted_.begin(), scripted_.end(), due,
                             [](double time, const auto& entry) { return time < entry.first; });
        scripted_.insert(after, {due, event});
    }
}

void Input::deliver() {
    std::vector<InputEvent> batch = std::move(queued_);
    // A moved-from vector has no promised contents, so it is emptied explicitly.
    queued_.clear();
    const double now = engine_.realTime() + Engine::kTimeEpsilon;
    const auto due =
        std::find_if(scripted_.begin(), scripted_.end(), [&](const auto& e) { return e.first > now; });
    for (auto it = scripted_.begin(); it != due; ++it) batch.push_back(it->second);
    // Erased before dispatch, because a hook that calls play() inserts into scripted_ and would
    // invalidate `due`.
    scripted_.erase(scripted_.begin(), due);
    // Events queued while these are delivered wait for the next frame.
    for (const InputEvent& event : batch) dispatch(event);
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
            if (Button* button = buttonAt(event.position)) {
                pressOnButton_ = true;
                // Held weakly, so a button that is gone by the time of the release locks to null
                // and gets no click.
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
            // The flag is cleared before click() runs, so the press is already over for whatever
            // the click sets off. A release outside the button clicks nothing but is still used up
            // here.
            if (std::exchange(pressOnButton_, false)) {
                auto pressed = pressedButton_.lock();
                pressedButton_.reset();
                if (auto* button = dynamic_cast<Button*>(pressed.get());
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

Button* Input::buttonAt(const glm::vec2& point) const {
    Button* found = nullptr;
    engine_.forEachRunning(ComponentHook::Any, "pointer test", [&](Component& c) {
        auto* button = dynamic_cast<Button*>(&c);
        // Later matches overwrite earlier ones, so where buttons overlap the last one visited
        // takes the press.
        if (button && button->acceptsInput() && button->screenRect && button->screenRect->contains(point))
            found = button;
    });
    return found;
}

}  // namespace engine
