// Game time, real time, the device clock and the fixed physics step, as the frame loop moves them.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

struct StepCounter : engine::Component {
    int fixedSteps = 0;
    float lastFixedStep = 0;
    void fixedUpdate(float step) override {
        ++fixedSteps;
        lastFixedStep = step;
    }
};

TEST(FrameTime, RunForStepsWholeFramesUntilTheTimeHasPassed) {
    struct Case {
        double step;
        int64_t frames;  // for one second
        int fixedSteps;
    };
    // Frames are whole, so 0.3 s steps need four to pass one second and reach 1.2 s, which holds
    // 60 physics steps of 0.02 s. The other steps divide the second evenly and give 50.
    const Case cases[] = {
        {engine::Engine::kHeadlessStep, 60, 50},
        {0.01, 100, 50},
        {0.02, 50, 50},
        {0.1, 10, 50},
        {1.0 / 30, 30, 50},
        {0.3, 4, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TestEngine test;
        auto& engine = test.engine();
        auto& counter = engine.createObject("body").addComponent<StepCounter>();

        engine.runFor(1.0, c.step);

        EXPECT_EQ(engine.frameCount(), c.frames);
        EXPECT_NEAR(engine.time(), c.step * c.frames, 1e-9);
        EXPECT_EQ(counter.fixedSteps, c.fixedSteps);
        // Compared exactly, since the physics step stays the same however long the frame is.
        EXPECT_EQ(counter.lastFixedStep, 0.02f);
    }
}

TEST(FrameTime, TimeScaleSlowsGameTimeOnly) {
    TestEngine test;
    auto& engine = test.engine();
    const engine::DateTime start = test.clock().localNow();
    engine.timeScale = 0.5f;

    // Ten ticks of 0.1 s are one real second. Game time gets half of it, while the device clock,
    // compared with its own start, moves the full 1000 ms.
    for (int i = 0; i < 10; ++i) engine.tick(0.1);

    EXPECT_NEAR(engine.time(), 0.5, 1e-9);
    EXPECT_NEAR(engine.realTime(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.05f);
    EXPECT_EQ(test.clock().localNow().millis - start.millis, 1000);
}

}  // namespace
