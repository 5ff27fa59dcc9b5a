// Frame-stepped routines: waits on game time or frames, stopped by handle, by destruction or by hiding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Owns the routines under test, since a routine is started and stopped through a component. The
// hook lets a test run code inside the update stage of a chosen frame.
struct Host : engine::Component {
    std::function<void(Host&)> whenUpdated;
    void update(float) override {
        if (whenUpdated) whenUpdated(*this);
    }
};

using Frames = std::vector<int64_t>;

// Asks the current engine, so a routine can note the frame without being handed an engine or a
// component.
int64_t frameNow() {
    return engine::Engine::current().frameCount();
}

// Waits before its first entry, unlike everyFrame, so starting it records nothing. Each later wait
// counts from the frame the one before ended on: 5, 10, 15 s.
engine::Routine fiveSecondsThenEveryFive(Frames* fired) {
    co_await engine::WaitSeconds{5};
    while (true) {
        fired->push_back(frameNow());
        co_await engine::WaitSeconds{5};
    }
}

// Records before it waits, so the frame in which it is started shows up in the list too.
engine::Routine everyFrame(Frames* fired) {
    while (true) {
        fired->push_back(frameNow());
        co_await engine::NextFrame{};
    }
}

// Ends by itself after three entries, which also covers a routine that returns instead of looping
// until it is stopped.
engine::Routine halfSecondSteps(Frames* fired) {
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitSeconds{0.5};
        fired->push_back(frameNow());
    }
}

// Turns waits into frame numbers. At 60 frames a second a wait of 5 s ends on frame 300; at a step
// of 0.01 s, half a second ends on frame 50. The first case runs 16 s, or 960 frames, short of the
// fourth entry at 1200. The last runs 200 frames, so a fourth half second would show.
TEST(Routines, WaitsEndOnTheFrameTheyAreDue) {
    struct Case {
        const char* name;
        engine::Routine (*routine)(Frames*);
        double step;
        double seconds;
        Frames frames;
    };
    const Case cases[] = {
        {"5 s, then every 5 s: t = 5, 10, 15",
         fiveSecondsThenEveryFive,
         engine::Engine::kHeadlessStep,
         16,
         {300, 600, 900}},
        {"every frame, from the start at once",
         everyFrame,
         engine::Engine::kHeadlessStep,
         4.0 / 60,
         {0, 1, 2, 3, 4}},
        {"three half seconds at 100 frames a second", halfSecondSteps, 0.01, 2, {50, 100, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case starts the frame count at 0 again, which the expected frames
        // rely on.
        TestEngine test;
        auto& engine = test.engine();
        auto& host = engine.createObject("host").addComponent<Host>();
        Frames fired;
        // Starting runs the routine up to its first wait, before any frame has passed; that is
        // where the 0 in the everyFrame case comes from.
        host.startRoutine(c.routine(&fired));

        engine.runFor(c.seconds, c.step);

        EXPECT_EQ(fired, c.frames);
    }
}

TEST(Routines, StartedInAnUpdateRunsAtOnceAndResumesNextFrame) {
    TestEngine test;
    auto& engine = test.engine();
    Frames fired;
    engine.createObject("host").addComponent<Host>().whenUpdated = [&](Host& self) {
        // The update stage of frame 2 comes before that frame's routine stage. The routine records
        // 2 on starting and must not be resumed by that later stage, or 2 would be listed twice.
        if (self.engine().frameCount() == 2) self.startRoutine(everyFrame(&fired));
    };

    engine.runFor(4 * engine::Engine::kHeadlessStep);

    EXPECT_EQ(fired, (Frames{2, 3, 4}));
}

// Both routines run the same function on the same host, so just the id tells them apart. The id
// counts for the component that started the routine: passing it to another component stops
// nothing, and frame 2 is still recorded.
TEST(Routines, StopRoutineEndsOnlyThatRoutineOfThatComponent) {
    TestEngine test;
    auto& engine = test.engine();
    auto& host = engine.createObject("host").addComponent<Host>();
    auto& other = engine.createObject("other").addComponent<Host>();
    Frames first, second;
    const engine::RoutineId firstId = host.startRoutine(everyFrame(&first));
    host.startRoutine(everyFrame(&second));

    engine.tick(engine::Engine::kHeadlessStep);
    other.stopRoutine(firstId);  // not its routine
    engine.tick(engine::Engine::kHeadlessStep);
    host.stopRoutine(firstId);
    engine.tick(engine::Engine::kHeadlessStep);

    EXPECT_EQ(first, (Frames{0, 1, 2}));
    EXPECT_EQ(second, (Frames{0, 1, 2, 3}));
}

// Hiding ends a routine at once, while destroying lets it run out the frame. The act comes in the
// update stage of frame 2, ahead of the routine stage, so a hidden host has no entry for 2 and a
// destroyed one has.
TEST(Routines, StopWhenTheHostIsDestroyedOrHidden) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject& host)> act;  // in an update of frame 2
        Frames frames;
    };
    const Case cases[] = {
        // Destruction waits for the end of the frame; the routine stage of frame 2 still runs.
        {"destroyed", [](engine::GameObject& host) { host.destroy(); }, {0, 1, 2}},
        {"hidden", [](engine::GameObject& host) { host.setActive(false); }, {0, 1}},
        {"hidden and shown again in the same frame",
         [](engine::GameObject& host) {
             // Showing the object again does not bring the routine back: hiding ends it, it does
             // not pause it.
             host.setActive(false);
             host.setActive(true);
         },
         {0, 1}},
        {"its parent hidden", [](engine::GameObject& host) { host.parent()->setActive(false); }, {0, 1}},
        {"moved under a hidden parent",
         [](engine::GameObject& host) {
             // The host itself stays switched on here; it is the new parent that makes it inactive
             // in the hierarchy, and that is enough to end the routine.
             auto& hidden = host.engine().createObject("hidden");
             hidden.setActive(false);
             host.setParent(&hidden);
         },
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        auto& engine = test.engine();
        auto& parent = engine.createObject("parent");
        auto& host = engine.createObject("host", &parent);
        Frames fired;
        host.addComponent<Host>().startRoutine(everyFrame(&fired));
        // The act runs from a separate root object, so hiding or destroying the host does not
        // touch the component that carries it out.
        engine.createObject("driver").addComponent<Host>().whenUpdated = [&](Host& self) {
            if (self.engine().frameCount() == 2) c.act(host);
        };

        engine.runFor(5 * engine::Engine::kHeadlessStep);

        EXPECT_EQ(fired, c.frames);
    }
}

// The refused routine is dropped, not kept for later: showing the object and running two frames
// still gives no entry. As everyFrame records before its first wait, an empty list also proves its
// body was not entered.
TEST(Routines, AHiddenObjectStartsNone) {
    TestEngine test;
    auto& object = test.engine().createObject("panel");
    auto& host = object.addComponent<Host>();
    object.setActive(false);
    engine::LogCapture log;
    Frames fired;

    host.startRoutine(everyFrame(&fired));
    object.setActive(true);
    test.engine().runFor(2 * engine::Engine::kHeadlessStep);

    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(log.contains("cannot start a routine on an inactive object"));
}

// A routine that starts one routine, then stops it, one that ran before it this frame, and itself.
struct Orchestra {
    Host* host = nullptr;
    std::vector<std::string> played;
    // Ids by which the conductor stops the others and itself. Its own is filled in after
    // startRoutine returns, when its first part has already run; it reads the id two frames later.
    engine::RoutineId victim = 0, worker = 0, conductor = 0;

    void play(const char* who) { played.push_back(std::string(who) + " @" + std::to_string(frameNow())); }
};

engine::Routine playEveryFrame(Orchestra* o, const char* who) {
    while (true) {
        o->play(who);
        co_await engine::NextFrame{};
    }
}

// Frame 0 plays; frame 1 plays and starts the worker, which plays inside that call; frame 2 plays,
// then stops all three.
engine::Routine conduct(Orchestra* o) {
    o->play("conductor");
    co_await engine::NextFrame{};
    o->play("conductor");
    o->worker = o->host->startRoutine(playEveryFrame(o, "worker"));
    co_await engine::NextFrame{};
    o->play("conductor");
    // The worker was started after the conductor and has not had its turn in frame 2, so it gets
    // no entry there.
    o->host->stopRoutine(o->worker);
    o->host->stopRoutine(o->victim);
    // Stopping itself does not cut the function off here: it goes on to the next wait and is not
    // resumed from it, so the last play must not show up.
    o->host->stopRoutine(o->conductor);
    co_await engine::NextFrame{};
    o->play("conductor after stopping itself");
}

TEST(Routines, ARoutineStartsAndStopsOthers) {
    TestEngine test;
    auto& engine = test.engine();
    Orchestra o;
    o.host = &engine.createObject("stage").addComponent<Host>();
    // Started first, the victim plays before the conductor in every frame, so its entry for frame
    // 2 is already made when it is stopped.
    o.victim = o.host->startRoutine(playEveryFrame(&o, "victim"));
    o.conductor = o.host->startRoutine(conduct(&o));

    // Frames 3 and 4 are there to show that nothing plays after the stops of frame 2.
    engine.runFor(4 * engine::Engine::kHeadlessStep);

    // The worker started in frame 1 runs at once and not again in that frame's routine stage.
    EXPECT_EQ(o.played, (std::vector<std::string>{"victim @0", "conductor @0", "victim @1", "conductor @1",
                                                  "worker @1", "victim @2", "conductor @2"}));
}

}  // namespace
