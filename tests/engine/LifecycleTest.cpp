// The order in which the engine calls the hooks of components, and when objects come and go.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/Routine.h"
#include "support/TestEngine.h"

namespace {

using engine_tests::Recorder;
using testing_support::TestEngine;

TEST(Lifecycle, WholeOrderOfHooksOverFiveFrames) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;

    // A: a1 adds a2 from its created hook; from its updates it drives the other objects.
    auto& a = engine.createObject("A");
    // B starts inactive with a child C: their components wait for B's activation to be created.
    auto& b = engine.createObject("B");
    b.setActive(false);
    auto& c = engine.createObject("C", &b);
    // D is hidden after it has run one frame.
    auto& d = engine.createObject("D");
    const engine::ObjectHandle bHandle = b.handle();
    const engine::ObjectHandle cHandle = c.handle();

    auto& a1 = a.addComponent<Recorder>(
        journal, "a1", [&](Recorder& self) { self.gameObject().addComponent<Recorder>(journal, "a2"); });
    b.addComponent<Recorder>(journal, "b");
    c.addComponent<Recorder>(journal, "c");
    d.addComponent<Recorder>(journal, "d");
    a1.whenUpdated = [&](Recorder& self) {
        switch (self.frame()) {
            case 1:
                a.addComponent<Recorder>(journal, "a3");
                break;
            case 2:
                d.setActive(false);
                b.setActive(true);
                break;
            case 4:
                b.destroy();
                self.note(bHandle ? "sees B" : "lost B");
                break;
        }
    };

    for (int frame = 1; frame <= 5; ++frame) engine.tick(engine::Engine::kHeadlessStep);

    const Recorder::Journal expected = {
        "a1 created @0", "a2 created @0", "d created @0",
        // Starts come first, then updates in the order the components were added; a3, added during
        // frame 1, is created at once and acts from frame 2.
        "a1 started @1", "a2 started @1", "d started @1", "a1 update @1", "a3 created @1", "a2 update @1",
        "d update @1",
        // D hidden, B shown: b and c are created now and start next frame; d gets no update.
        "a3 started @2", "a1 update @2", "b created @2", "c created @2", "a2 update @2", "a3 update @2",
        // Updates keep the order of adding: b and c came before a3.
        "b started @3", "c started @3", "a1 update @3", "a2 update @3", "b update @3", "c update @3",
        "a3 update @3",
        // B destroyed during frame 4: it is still there for the rest of the frame, then goes with C.
        "a1 update @4", "a1 sees B @4", "a2 update @4", "b update @4", "c update @4", "a3 update @4",
        "b destroyed @4", "c destroyed @4",
        // B and C are gone.
        "a1 update @5", "a2 update @5", "a3 update @5"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(bHandle);
    EXPECT_FALSE(cHandle);
    EXPECT_EQ(engine.find("B"), nullptr);
    EXPECT_EQ(engine.find("C"), nullptr);
    EXPECT_EQ(engine.find("D"), &d);
}

TEST(Lifecycle, OneFrameRunsStartsFixedStepsUpdatesCallsRoutinesThenDestructions) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;
    auto& ship = engine.createObject("ship");
    auto& recorder = ship.addComponent<Recorder>(journal, "ship");
    recorder.recordFixedSteps = true;
    recorder.whenUpdated = [](Recorder& self) { self.gameObject().destroy(); };
    recorder.invoke("call", 0, [&] { recorder.note("delayed call"); });
    recorder.startRoutine([](Recorder* self) -> engine::Routine {
        co_await engine::NextFrame{};
        self->note("routine");
    }(&recorder));

    engine.tick(engine::Engine::kFixedStep);  // exactly one physics step

    const Recorder::Journal expected = {"ship created @0",  "ship started @1",      "ship fixedUpdate @1",
                                        "ship update @1",   "ship delayed call @1", "ship routine @1",
                                        "ship destroyed @1"};
    EXPECT_EQ(journal, expected);
}

TEST(Lifecycle, StartsKeepTheOrderOfAddingWhenOneWaitsForItsObject) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;
    auto& shown = engine.createObject("shown");
    shown.addComponent<Recorder>(journal, "first").whenStarted = [&](Recorder&) {
        shown.addComponent<Recorder>(journal, "late");
    };
    auto& hidden = engine.createObject("hidden");
    hidden.setActive(false);
    hidden.addComponent<Recorder>(journal, "early");  // added before "late", but waits for its object
    engine.tick(engine::Engine::kHeadlessStep);
    hidden.setActive(true);
    journal.clear();

    engine.tick(engine::Engine::kHeadlessStep);

    EXPECT_EQ(journal, (Recorder::Journal{"early started @2", "late started @2", "first update @2",
                                          "early update @2", "late update @2"}));
}

// Components that waited (hidden object, disabled) start in the order they were added once they can,
// whatever made them ready, and one made ready by a start behind it in that order waits a frame.
TEST(Lifecycle, WaitingStartsKeepTheOrderOfAddingWhenShownEnabledOrDestroyed) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;
    const auto hiddenObject = [&](const char* name) -> engine::GameObject& {
        auto& object = engine.createObject(name);
        object.setActive(false);
        return object;
    };
    auto& shown = engine.createObject("shown");
    shown.addComponent<Recorder>(journal, "a");
    auto& b = hiddenObject("B");
    auto& bRecorder = b.addComponent<Recorder>(journal, "b");
    auto& c = shown.addComponent<Recorder>(journal, "c");
    c.setEnabled(false);
    auto& d = hiddenObject("D");
    d.addComponent<Recorder>(journal, "d");
    auto& gone = hiddenObject("gone");
    gone.addComponent<Recorder>(journal, "gone");
    auto& e = hiddenObject("E");
    e.addComponent<Recorder>(journal, "e");
    engine.tick(engine::Engine::kHeadlessStep);

    gone.destroy();
    engine.tick(engine::Engine::kHeadlessStep);
    // Made ready in another order than they were added; e comes after b (same frame), d before f (next).
    c.setEnabled(true);
    b.setActive(true);
    bRecorder.whenStarted = [&](Recorder&) { e.setActive(true); };
    shown.addComponent<Recorder>(journal, "f").whenStarted = [&](Recorder&) { d.setActive(true); };
    for (int frame = 3; frame <= 4; ++frame) engine.tick(engine::Engine::kHeadlessStep);

    Recorder::Journal lifecycle;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(lifecycle),
                 [](const std::string& line) { return line.find(" update ") == std::string::npos; });
    EXPECT_EQ(lifecycle, (Recorder::Journal{"a created @0", "c created @0", "a started @1", "b created @2",
                                            "f created @2", "b started @3", "e created @3", "c started @3",
                                            "e started @3", "f started @3", "d created @3", "d started @4"}));
}

// What code that adds a component and sets it up in the same call relies on.
TEST(Lifecycle, StartedSeesFieldsSetAfterAddAndEveryComponentOfTheBatch) {
    struct Settings : engine::Component {
        int power = 0;
    };
    struct Reader : engine::Component {
        int seenPower = -1;
        void started() override { seenPower = gameObject().getComponent<Settings>()->power; }
    };
    TestEngine test;
    auto& object = test.engine().createObject("turret");
    auto& reader = object.addComponent<Reader>();
    object.addComponent<Settings>().power = 7;

    test.engine().tick(engine::Engine::kHeadlessStep);

    EXPECT_EQ(reader.seenPower, 7);
}

// Each showing creates what was added while hidden, on the object and under it, and nothing twice; a part
// hidden by itself waits for its own showing.
TEST(Lifecycle, EachShowingCreatesWhatWasAddedWhileHiddenOnce) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;
    auto& box = engine.createObject("box");
    auto& lid = engine.createObject("lid", &box);
    box.setActive(false);
    box.addComponent<Recorder>(journal, "first");
    box.setActive(true);
    box.setActive(false);
    box.addComponent<Recorder>(journal, "second");
    lid.addComponent<Recorder>(journal, "lid");
    box.setActive(true);
    box.setActive(false);
    box.setActive(true);
    lid.setActive(false);
    lid.addComponent<Recorder>(journal, "third");
    box.setActive(false);
    box.setActive(true);
    EXPECT_EQ(journal, (Recorder::Journal{"first created @0", "second created @0", "lid created @0"}));
    lid.setActive(true);

    EXPECT_EQ(journal, (Recorder::Journal{"first created @0", "second created @0", "lid created @0",
                                          "third created @0"}));
}

// What waits below an object is created when a showing of the object reaches it: a part shown while the
// object was hidden, and a part brought from under another hidden object.
TEST(Lifecycle, WhatWaitsBelowAHiddenPartIsCreatedWhenAShowingReachesIt) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;
    auto& ship = engine.createObject("ship");
    auto& hold = engine.createObject("hold", &ship);
    auto& crate = engine.createObject("crate", &hold);
    hold.setActive(false);
    crate.addComponent<Recorder>(journal, "crate");
    ship.setActive(false);
    ship.setActive(true);  // the hold is still hidden
    ship.setActive(false);
    hold.setActive(true);  // hidden by the ship
    EXPECT_TRUE(journal.empty());
    ship.setActive(true);
    EXPECT_EQ(journal, (Recorder::Journal{"crate created @0"}));

    auto& shelf = engine.createObject("shelf");
    shelf.setActive(false);
    auto& parcel = engine.createObject("parcel", &shelf);
    parcel.addComponent<Recorder>(journal, "parcel");
    auto& dock = engine.createObject("dock");
    dock.setActive(false);
    parcel.setParent(&dock);
    dock.setActive(true);
    EXPECT_EQ(journal, (Recorder::Journal{"crate created @0", "parcel created @0"}));
}

TEST(Lifecycle, DestroyIsIdempotentAndCanWaitGameTime) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;
    auto& mine = engine.createObject("mine");
    mine.addComponent<Recorder>(journal, "mine");
    const auto handle = mine.handle();
    mine.destroy(0.5);
    mine.destroy(0.5);

    engine.runFor(0.5 - engine::Engine::kHeadlessStep);
    EXPECT_TRUE(handle);
    engine.tick(engine::Engine::kHeadlessStep);
    EXPECT_FALSE(handle);
    engine.runFor(0.5);

    EXPECT_EQ(std::count(journal.begin(), journal.end(), "mine destroyed @30"), 1);
}

TEST(Lifecycle, ARemovalHookMayAddAComponentToItsOwnObject) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;
    auto& doomed = engine.createObject("doomed");
    // Two components fill the object's list, so that adding a third moves it.
    auto& first = doomed.addComponent<Recorder>(journal, "first");
    doomed.addComponent<Recorder>(journal, "second");
    first.whenDestroyed = [&](Recorder& self) { self.gameObject().addComponent<Recorder>(journal, "late"); };
    const auto handle = doomed.handle();
    doomed.destroy();
    engine.tick(engine::Engine::kHeadlessStep);

    // The late one comes after the removal began: it gets no removal hook of its own.
    EXPECT_EQ(journal, (Recorder::Journal{"first created @0", "second created @0", "first started @1",
                                          "second started @1", "first update @1", "second update @1",
                                          "first destroyed @1", "late created @1", "second destroyed @1"}));
    EXPECT_FALSE(handle);
}

// Destroys another object when its own is destroyed.
class DestroysAlong : public engine::Component {
public:
    explicit DestroysAlong(engine::GameObject& other) : other_(other) {}
    void destroyed() override { other_.destroy(); }

private:
    engine::GameObject& other_;
};

TEST(Lifecycle, DestructionsDueTogetherGoInTheOrderAskedForWaitingOnesFirst) {
    TestEngine test;
    auto& engine = test.engine();
    Recorder::Journal journal;
    auto& later = engine.createObject("later");
    auto& sooner = engine.createObject("sooner");
    auto& now = engine.createObject("now");
    auto& along = engine.createObject("along");
    for (auto* object : {&later, &sooner, &now, &along})
        object->addComponent<Recorder>(journal, object->name());
    later.addComponent<DestroysAlong>(along);
    now.getComponent<Recorder>()->whenUpdated = [](Recorder& self) {
        if (self.frame() == 2) self.gameObject().destroy();
    };
    // Both fall due in frame 2, the one asked for first the later.
    later.destroy(0.030);
    sooner.destroy(0.020);

    for (int frame = 1; frame <= 3; ++frame) engine.tick(engine::Engine::kHeadlessStep);

    Recorder::Journal destroyed;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(destroyed),
                 [](const std::string& line) { return line.find(" destroyed ") != std::string::npos; });
    // What a destroyed hook asks for goes at the next frame's end.
    EXPECT_EQ(destroyed, (Recorder::Journal{"later destroyed @2", "sooner destroyed @2", "now destroyed @2",
                                            "along destroyed @3"}));
}

TEST(Lifecycle, ObjectsLetGoInAnyOrderLeaveTheOthersInCreationOrder) {
    TestEngine test;
    auto& engine = test.engine();
    auto& early = engine.createObject("early");  // the child of an object made after it
    engine.createObject("kept 1");
    auto& later = engine.createObject("later");
    engine.createObject("kept 2");
    auto& last = engine.createObject("last");
    engine.createObject("kept 3");
    early.setParent(&later);
    auto& waiting = engine.createObject("waiting");
    waiting.destroy(1.0);
    last.destroy();
    later.destroy();
    waiting.destroy();
    engine.tick(engine::Engine::kHeadlessStep);

    std::vector<std::string> names;
    for (const auto& object : engine.objects()) names.push_back(object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"kept 1", "kept 2", "kept 3"}));
    // The wait of the one destroyed meanwhile ends on nothing.
    engine.runFor(1.0);
    EXPECT_EQ(engine.objectCount(), 3u);
}

// Objects come and go every frame, old and new ones; the ones left stay in creation order, found by name
// and counted, however long the engine runs with the places of those let go.
TEST(Lifecycle, ObjectsComingAndGoingOverManyFramesKeepTheRestInOrder) {
    TestEngine test;
    auto& engine = test.engine();
    std::vector<std::string> alive;  // the model, in creation order
    int made = 0;
    const auto make = [&] {
        alive.push_back("o" + std::to_string(made++));
        engine.createObject(alive.back());
    };
    for (int i = 0; i < 40; ++i) make();
    for (int frame = 0; frame < 60; ++frame) {
        // Four go (the oldest, one from the middle, two of the newest) and four come.
        for (const size_t at : {size_t{0}, alive.size() / 2, alive.size() - 3, alive.size() - 1}) {
            engine.find(alive[at])->destroy();
            alive[at].clear();
        }
        std::erase(alive, std::string());
        for (int i = 0; i < 4; ++i) make();
        engine.tick(engine::Engine::kHeadlessStep);

        ASSERT_EQ(engine.objectCount(), alive.size()) << "frame " << frame;
        for (const std::string& name : alive) ASSERT_NE(engine.find(name), nullptr) << name;
        if (frame % 20 != 19) continue;
        std::vector<std::string> names;
        for (const auto& object : engine.objects()) names.push_back(object->name());
        EXPECT_EQ(names, alive) << "frame " << frame;
    }
}

}  // namespace
