#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/InputEvent.h"

namespace engine {

// Input at set times, for headless runs and tests: seconds from the moment it is played
// (Input::play). Events of one time keep the order they were added in.
class InputTimeline {
public:
    // A tap holds the pointer down this long, or half the time between taps when that is shorter.
    static constexpr double kTapHold = 0.05;

    InputTimeline& press(double at, const glm::vec2& point);
    InputTimeline& move(double at, const glm::vec2& point);
    InputTimeline& release(double at, const glm::vec2& point);
    InputTimeline& key(double at, Key key);
    // `perSecond` taps at `point`, the first at `from`, none at or after `until`: a press, then a
    // release kTapHold later.
    InputTimeline& taps(const glm::vec2& point, double perSecond, double from, double until);

    const std::vector<std::pair<double, InputEvent>>& events() const { return events_; }

private:
    InputTimeline& add(double at, const InputEvent& event);

    std::vector<std::pair<double, InputEvent>> events_;  // by time, then as added
};

}  // namespace engine
