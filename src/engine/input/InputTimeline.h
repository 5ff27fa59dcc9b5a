#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/input/TapSchedule.h"

namespace engine {

// Input at set times, for headless runs and tests: seconds from the moment it is played
// (Input::play). Events of one time keep the order they were added in.
class InputTimeline {
public:
    InputTimeline& press(double at, const glm::vec2& point);
    InputTimeline& move(double at, const glm::vec2& point);
    InputTimeline& release(double at, const glm::vec2& point);
    InputTimeline& key(double at, Key key);
    // The events of a TapSchedule.
    InputTimeline& taps(const TapSchedule& schedule);

    const std::vector<std::pair<double, InputEvent>>& events() const { return events_; }

private:
    InputTimeline& add(double at, const InputEvent& event);

    std::vector<std::pair<double, InputEvent>> events_;  // by time, then as added
};

}  // namespace engine
