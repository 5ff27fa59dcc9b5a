// Named delayed calls: owned by a component, fired in due order in the delayed-call stage of a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

struct Host : engine::Component {};

TEST(DelayedCalls, FireOnTheFrameTheyAreDue) {
    struct Case {
        const char* name;
        double delay;
        double period;                // <= 0: once
        std::vector<int64_t> frames;  // over two seconds of 1/60 s frames
        bool pendingAfter;
    };
    // Due times count from the moment of scheduling, and a repeat counts from its previous due
    // time, not from the frame that fired it. A call repeating from now every second therefore
    // fires on frames 1, 60 and 120; counting from the first firing would put the second on frame
    // 61.
    const Case cases[] = {
        {"once after half a second", 0.5, 0, {30}, false},
        {"once with no delay, on the first frame", 0, 0, {1}, false},
        {"a negative delay is no delay", -3, 0, {1}, false},
        {"repeating from 1 s every 0.5 s", 1, 0.5, {60, 90, 120}, true},
        {"repeating from now every second", 0, 1, {1, 60, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        auto& engine = test.engine();
        auto& host = engine.createObject("host").addComponent<Host>();
        std::vector<int64_t> frames;
        const auto record = [&] { frames.push_back(engine.frameCount()); };
        if (c.period > 0)
            host.invokeRepeating("shot", c.delay, c.period, record);
        else
            host.invoke("shot", c.delay, record);

        engine.runFor(2.0);

        EXPECT_EQ(frames, c.frames);
        // After 120 frames the one-off calls are used up, while a repeating one already has its
        // next call waiting, at 2.5 s or 3 s in these cases.
        EXPECT_EQ(host.isInvoking("shot"), c.pendingAfter);
    }
}

TEST(DelayedCalls, CancelByNameTouchesOnlyThatComponentsCallsOfThatName) {
    TestEngine test;
    auto& engine = test.engine();
    auto& first = engine.createObject("first").addComponent<Host>();
    auto& second = engine.createObject("second").addComponent<Host>();
    std::vector<std::string> fired;
    first.invoke("spawn", 0.1, [&] { fired.push_back("first spawn"); });
    first.invoke("spawn", 0.2, [&] { fired.push_back("first spawn again"); });
    first.invoke("heal", 0.1, [&] { fired.push_back("first heal"); });
    second.invoke("spawn", 0.1, [&] { fired.push_back("second spawn"); });

    // Takes both pending spawns of the first component, the one due at 0.1 s and the one at 0.2 s.
    // The heal differs in name and the second spawn in owner, so both stay.
    first.cancelInvoke("spawn");
    engine.runFor(1.0);

    EXPECT_EQ(fired, (std::vector<std::string>{"first heal", "second spawn"}));
}

TEST(DelayedCalls, SeveralPendingCallsOfOneNameAllFire) {
    TestEngine test;
    auto& engine = test.engine();
    auto& host = engine.createObject("host").addComponent<Host>();
    std::vector<int> fired;
    // Due at 0.1, 0.2 and 0.3 s. The wave number is captured by value because the loop variable is
    // gone by the time the calls fire.
    for (int wave = 1; wave <= 3; ++wave)
        host.invoke("wave", 0.1 * wave, [&fired, wave] { fired.push_back(wave); });

    // Stops short of the third call at 0.3 s, so the name must still count as pending after some
    // of its calls have fired.
    engine.runFor(0.2);
    EXPECT_TRUE(host.isInvoking("wave"));
    engine.runFor(0.2);

    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(host.isInvoking("wave"));
}

TEST(DelayedCalls, ARepeatingCallCanCancelItself) {
    TestEngine test;
    auto& engine = test.engine();
    auto& host = engine.createObject("host").addComponent<Host>();
    int shots = 0;
    host.invokeRepeating("burst", 0, 0.1, [&] {
        // Runs at 0, 0.1 and 0.2 s and cancels from inside the third run, so the engine must not
        // queue the repeat again once the callback returns.
        if (++shots == 3) host.cancelInvoke("burst");
    });

    engine.runFor(2.0);

    EXPECT_EQ(shots, 3);
}

TEST(DelayedCalls, ACallThatCancelsItselfAndSchedulesItsSuccessorGivesWayToIt) {
    TestEngine test;
    auto& engine = test.engine();
    auto& host = engine.createObject("host").addComponent<Host>();
    std::vector<std::string> fired;
    host.invokeRepeating("wave", 0.1, 0.1, [&] {
        fired.push_back("wave");
        // The cancel has to come first: it works by name, so after the invoke it would take the
        // successor too. The successor's 0.25 s is longer than the 0.1 s period, so a repeat that
        // survived the cancel would show as a second wave before it.
        host.cancelInvoke("wave");
        host.invoke("wave", 0.25, [&] { fired.push_back("next wave"); });
        EXPECT_TRUE(host.isInvoking("wave"));
    });

    engine.runFor(1.0);

    EXPECT_EQ(fired, (std::vector<std::string>{"wave", "next wave"}));
    EXPECT_FALSE(host.isInvoking("wave"));
}

TEST(DelayedCalls, DestroyingTheOwnerCancelsItsCalls) {
    TestEngine test;
    auto& engine = test.engine();
    auto& object = engine.createObject("host");
    auto& host = object.addComponent<Host>();
    std::vector<int64_t> ticks;
    bool lateFired = false;
    host.invokeRepeating("tick", 0, 0.1, [&] { ticks.push_back(engine.frameCount()); });
    host.invoke("late", 0.5, [&] { lateFired = true; });

    engine.runFor(0.2);  // frames 1..12
    // The next tick would be due at 0.3 s and the late call at 0.5 s, both inside the second that
    // follows.
    object.destroy();
    engine.runFor(1.0);

    EXPECT_EQ(ticks, (std::vector<int64_t>{1, 6, 12}));
    EXPECT_FALSE(lateFired);
}

TEST(DelayedCalls, KeepFiringWhileTheObjectIsHidden) {
    TestEngine test;
    auto& engine = test.engine();
    auto& object = engine.createObject("host");
    auto& host = object.addComponent<Host>();
    bool fired = false;
    host.invoke("reward", 0.5, [&] { fired = true; });

    // Hiding stops a component's updates but must leave its delayed calls running.
    object.setActive(false);
    engine.runFor(1.0);

    EXPECT_TRUE(fired);
}

TEST(DelayedCalls, FireInDueOrderThenSchedulingOrder) {
    TestEngine test;
    auto& engine = test.engine();
    auto& first = engine.createObject("first").addComponent<Host>();
    auto& second = engine.createObject("second").addComponent<Host>();
    std::vector<std::string> fired;
    // The name is copied into the returned callback, since the parameter ends with this helper
    // while the callback runs later.
    const auto record = [&](std::string name) { return [&fired, name] { fired.push_back(name); }; };
    first.invoke("c", 0.3, record("c"));
    second.invoke("a", 0.1, record("a"));
    first.invoke("b", 0.2, record("b"));
    // Shares its due time with the call named a on the other component, so the order of the invoke
    // calls decides between them, across owners.
    first.invoke("a too", 0.1, record("a too"));

    engine.tick(1.0);  // all due in one frame

    EXPECT_EQ(fired, (std::vector<std::string>{"a", "a too", "b", "c"}));
}

TEST(DelayedCalls, CallsScheduledDuringTheStageWaitForTheNextFrame) {
    struct Scheduler : engine::Component {
        std::vector<std::string>* fired = nullptr;
        void update(float) override {
            if (engine().frameCount() != 1) return;
            // The delayed-call stage follows the updates: due now, it fires this frame.
            invoke("from update", 0, [this] {
                fired->push_back("from update @" + std::to_string(engine().frameCount()));
                // Due at once, yet held to frame 2: a call that keeps rescheduling itself with no
                // delay thus cannot keep the stage from ending.
                invoke("from a call", 0,
                       [this] { fired->push_back("from a call @" + std::to_string(engine().frameCount())); });
            });
        }
    };
    TestEngine test;
    auto& engine = test.engine();
    std::vector<std::string> fired;
    engine.createObject("scheduler").addComponent<Scheduler>().fired = &fired;

    engine.runFor(3 * engine::Engine::kHeadlessStep);

    EXPECT_EQ(fired, (std::vector<std::string>{"from update @1", "from a call @2"}));
}

}  // namespace
