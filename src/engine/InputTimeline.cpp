/*
 * Builds a list of input events sorted by time; the builder methods all end in the same sorted
 * insert and return the timeline, so calls can be chained.
 */
#include "engine/InputTimeline.h"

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

InputTimeline& InputTimeline::taps(const glm::vec2& point, double perSecond, double from, double until) {
    if (perSecond <= 0) return *this;
    const double period = 1.0 / perSecond;
    // Keeps each release before the next press: at 20 taps a second the period is 0.05, so the
    // hold drops to 0.025.
    const double hold = std::min(kTapHold, period / 2);
    // Each time from the start, not a running sum, so that late taps do not drift.
    for (int i = 0;; ++i) {
        const double at = from + i * period;
        // The limit applies to presses; the release of the last tap may still fall after `until`.
        if (at >= until) break;
        press(at, point);
        release(at + hold, point);
    }
    return *this;
}

InputTimeline& InputTimeline::add(double at, const InputEvent& event) {
    const auto after = std::upper_bound(events_.begin(), events_.end(), at,
                                        [](double time, const auto& entry) { return time < entry.first; });
    events_.insert(after, {at, event});
    return *this;
}

}  // namespace engine
