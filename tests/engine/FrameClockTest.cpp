/*
 * Checks how long a step FrameClock reports and whether it sleeps, without real waiting.
 * ScriptedTime supplies the clock's now and sleep, and a test moves now by hand to stand for the
 * work of a frame before asking nextStep. The clock's callbacks point back to the script, so the
 * script must outlive the clock and stay in place.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/window/FrameClock.h"

namespace {

using engine::FrameClock;
using namespace std::chrono_literals;

// A clock that stands still except when the frame works or the clock sleeps.
struct ScriptedTime {
    FrameClock::Clock::time_point now{};
    std::chrono::duration<double> slept{0};

    FrameClock make() {
        return FrameClock([this] { return now; },
                          [this](FrameClock::Clock::duration d) {
                              slept += d;
                              // Without this the clock would see no time pass while it sleeps.
                              now += d;
                          });
    }
};

TEST(FrameClock, HoldsTheRateAndCapsTheStepOfASlowFrame) {
    struct Case {
        const char* name;
        std::chrono::milliseconds work;  // the time the frame took
        double step;
        bool sleeps;
    };
    const Case cases[] = {
        {"a quick frame waits out its period", 4ms, 1.0 / FrameClock::kRate, true},
        {"a frame of 50 ms steps 50 ms", 50ms, 0.05, false},
        {"a stall steps only the cap", 3000ms, engine::Engine::kMaxFrameStep, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTime time;
        FrameClock clock = time.make();
        time.now += c.work;
        EXPECT_NEAR(clock.nextStep(), c.step, 1e-6);
        EXPECT_EQ(time.slept.count() > 0, c.sleeps);
    }
}

TEST(FrameClock, RestartForgetsTheTimeInTheBackground) {
    ScriptedTime time;
    FrameClock clock = time.make();
    time.now += 3600s;
    // Without the restart the hour would count as one long frame and the step would be the cap,
    // not 0.02 s.
    clock.restart();
    time.now += 20ms;
    EXPECT_NEAR(clock.nextStep(), 0.02, 1e-6);
}

}  // namespace
