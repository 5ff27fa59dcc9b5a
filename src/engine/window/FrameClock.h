#pragma once

#include <chrono>
#include <functional>

namespace engine {

// The real clock of a windowed frame loop: each frame waits out the rest of its period, so the loop holds
// the display's rate, and gives the time since the last frame as the step, never more than
// Engine::kMaxFrameStep.
class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kRate = 60.0;  // frames a second

    // `now` and `sleep` are the system's unless a test scripts them.
    FrameClock(std::function<Clock::time_point()> now = Clock::now,
               std::function<void(Clock::duration)> sleep = nullptr);

    // Waits until the frame's period is over and gives the step of the frame that follows.
    double nextStep();
    // Forgets the time since the last frame (the app was in the background).
    void restart();

private:
    std::function<Clock::time_point()> now_;
    std::function<void(Clock::duration)> sleep_;
    Clock::time_point last_;
};

}  // namespace engine
