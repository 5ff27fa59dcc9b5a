#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/TapSchedule.h"

namespace engine {

class Button;
class Component;
class Engine;
class InputTimeline;

// The pointer (one finger or the mouse: there is no multi-touch) and the keys, as events. The platform,
// the headless run and tests queue them; the input stage (after physics, before the updates) delivers the
// queued ones in order, then those of played timelines and taps that are due (by time), each to every
// started, enabled component of an active object, in creation order (onPointerDown/Move/Up, onKey). A press
// that lands on a Button's screen rect belongs to the button (the last made, when several): the scene hears
// none of that press, and the button is clicked when the pointer is let go inside its rect.
class Input {
public:
    explicit Input(Engine& engine) : engine_(engine) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    void press(float x, float y) { queue({InputEvent::Kind::PointerDown, {x, y}}); }
    void move(float x, float y) { queue({InputEvent::Kind::PointerMove, {x, y}}); }
    void release(float x, float y) { queue({InputEvent::Kind::PointerUp, {x, y}}); }
    void pressKey(Key key) { queue({InputEvent::Kind::Key, {}, key}); }
    // Plays a timeline; its times count from now, in real time.
    void play(const InputTimeline& timeline);
    // Plays taps the same way, each event worked out when it falls due (one schedule at a time).
    void playTaps(const TapSchedule& taps);

    // Where the pointer was at the last event delivered, and whether it is down.
    glm::vec2 pointerPosition() const { return position_; }
    bool isPointerDown() const { return down_; }
    // Whether the pointer went down in this frame's input stage (a press a button took counts too), and
    // where the last such press was.
    bool pointerWentDown() const;
    glm::vec2 pointerDownPosition() const { return downPosition_; }

    // The input stage of a frame.
    void deliver();

private:
    void queue(const InputEvent& event) { queued_.push_back(event); }
    void dispatch(const InputEvent& event);
    Button* buttonAt(const glm::vec2& point) const;

    Engine& engine_;
    std::vector<InputEvent> queued_;
    // The events a stage delivers; it and queued_ trade their room, so that a frame allocates nothing.
    std::vector<InputEvent> batch_;
    std::vector<std::pair<double, InputEvent>> scripted_;  // by due real time, then as added
    std::optional<TapSchedule> taps_;
    double tapsStart_ = 0;
    uint64_t nextTap_ = 0;
    glm::vec2 position_{0.0f};
    bool down_ = false;
    glm::vec2 downPosition_{0.0f};
    int64_t downFrame_ = -1;
    // The press under way belongs to a button (which may be gone by its release).
    bool pressOnButton_ = false;
    std::weak_ptr<Component> pressedButton_;
};

}  // namespace engine
