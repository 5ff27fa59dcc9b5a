#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <utility>

#include "engine/input/InputEvent.h"

namespace engine {

// Taps at one point: `perSecond` of them, the first at `from`, none at or after `until`; each a press,
// then a release kHold later (or half the period when that is shorter). Event n is the press (n even)
// or release (n odd) of tap n / 2, worked out on its own, so a long or dense run holds no list of them.
class TapSchedule {
public:
    static constexpr double kHold = 0.05;

    TapSchedule(const glm::vec2& point, double perSecond, double from, double until);

    // Event n with its time; nothing past the end.
    std::optional<std::pair<double, InputEvent>> event(uint64_t n) const;

private:
    glm::vec2 point_;
    double period_;
    double hold_;
    double from_;
    double until_;
};

}  // namespace engine
