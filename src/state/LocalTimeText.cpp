/*
 * Converts between stored clock texts and waits in seconds, with "now" taken from the engine's
 * local clock at the moment of the call.
 */
#include "state/LocalTimeText.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

engine::DateTime LocalNow() {
    return engine::Engine::current().clock().localNow();
}

}  // namespace

std::string LocalTimeTextIn(double seconds) {
    return LocalNow().addSeconds(seconds).toTextMillis();
}

std::string LocalTimeTextAfter(std::string_view text, double seconds) {
    // Read once, so the comparison and the fallback share one instant: with 60 s added, a text 10
    // s ahead gives 70 s from now, an expired one 60.
    const engine::DateTime now = LocalNow();
    const auto time = engine::DateTime::parse(text);
    return std::max(now, time.value_or(now)).addSeconds(seconds).toTextMillis();
}

std::optional<double> SecondsSinceLocalTime(std::string_view text) {
    const auto time = engine::DateTime::parse(text);
    if (!time) {
        engine::Log::error("time stamp \"" + std::string(text) + "\" is not a date-time");
        return std::nullopt;
    }
    return LocalNow().secondsSince(*time);
}

double SecondsUntilLocalTime(std::string_view text) {
    if (text.empty()) return 0;
    // A future time has a negative age, so the sign is flipped: -30 becomes a wait of 30, and 30
    // becomes 0.
    return std::max(0.0, -SecondsSinceLocalTime(text).value_or(0));
}
