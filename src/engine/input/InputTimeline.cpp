/*
 * Builds a list of timed events through chainable calls, sorted at each insertion so that the
 * calls may come in any time order.
 */
#include "engine/input/InputTimeline.h"

#include <algorithm>

namespace engine {

InputTimeline& InputTimeline::press(double at, const glm::vec2& point) {
    return add(at, {InputEvent::Kind::PointerDown, point});
}

InputTimeline& InputTimeline::move(double at, const glm::vec2& point) {
    return add(at, {InputEvent::Kind::PointerMove, point});
}

InputTimeline& InputTimeline::release(double at, const glm::vec2& point) {
    return add(at, {InputEvent::Kind::PointerUp, point});
}

InputTimeline& InputTimeline::key(double at, Key key) {
    return add(at, {InputEvent::Kind::Key, {}, key});
}

InputTimeline& InputTimeline::taps(const TapSchedule& schedule) {
    // Stops at the first empty event, so the schedule needs a finite end. Two taps per second from
    // 1 until 2 give presses at 1 and 1.5 and releases at 1.05 and 1.55.
    for (uint64_t n = 0; const auto event = schedule.event(n); ++n) add(event->first, event->second);
    return *this;
}

InputTimeline& InputTimeline::add(double at, const InputEvent& event) {
    const auto after = std::upper_bound(events_.begin(), events_.end(), at,
                                        [](double time, const auto& entry) { return time < entry.first; });
    events_.insert(after, {at, event});
    return *this;
}

}  // namespace engine
