/*
 * Paces a frame loop by sleeping until one period after the last frame, then measuring the time
 * that really passed.
 */
#include "engine/window/FrameClock.h"

#include <algorithm>
#include <thread>

#include "engine/core/Engine.h"

namespace engine {

namespace {

constexpr auto kPeriod = std::chrono::duration_cast<FrameClock::Clock::duration>(
    std::chrono::duration<double>(1.0 / FrameClock::kRate));

}  // namespace

// last_ is declared after now_, so now_ is already set when it is called here.
FrameClock::FrameClock(std::function<Clock::time_point()> now, std::function<void(Clock::duration)> sleep)
    : now_(std::move(now)),
      sleep_(sleep ? std::move(sleep) : [](Clock::duration d) { std::this_thread::sleep_for(d); }),
      last_(now_()) {}

double FrameClock::nextStep() {
    const auto due = last_ + kPeriod;
    if (const auto early = due - now_(); early > Clock::duration::zero()) sleep_(early);
    const auto now = now_();
    const double step = std::chrono::duration<double>(now - last_).count();
    // The next period counts from the actual wake-up, so a late frame is not made up by shorter
    // ones.
    last_ = now;
    return std::clamp(step, 0.0, Engine::kMaxFrameStep);
}

void FrameClock::restart() {
    last_ = now_();
}

}  // namespace engine
