#include "engine/input/TapSchedule.h"

#include <algorithm>

namespace engine {

TapSchedule::TapSchedule(const glm::vec2& point, double perSecond, double from, double until)
    : point_(point),
      period_(perSecond > 0 ? 1.0 / perSecond : 0),
      hold_(std::min(kHold, period_ / 2)),
      from_(from),
      until_(perSecond > 0 ? until : from) {}

std::optional<std::pair<double, InputEvent>> TapSchedule::event(uint64_t n) const {
    // Each time from the start, not a running sum, so that late taps do not drift.
    const double at = from_ + static_cast<double>(n / 2) * period_;
    if (at >= until_) return std::nullopt;
    if (n % 2 == 0) return std::pair{at, InputEvent{InputEvent::Kind::PointerDown, point_}};
    return std::pair{at + hold_, InputEvent{InputEvent::Kind::PointerUp, point_}};
}

}  // namespace engine
