/*
 * Plays animator states by name and checks what is recorded and when the end callbacks run. Each
 * layer has its own current state and its own timer, which counts game time from Play to the
 * length set for the state. A state without a set length never ends. Time passes only through tick
 * and runFor, so the end times can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/Animator.h"
#include "support/TestEngine.h"

namespace {

using engine::Animator;
using PlayRecord = engine::Animator::PlayRecord;

// The members are built in the order they are declared, and each needs the one before it: engine,
// object, then animator.
class AnimatorTest : public ::testing::Test {
protected:
    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    engine::GameObject& object = game.createObject("Planet");
    Animator& animator = object.addComponent<Animator>();
    std::vector<double> endTimes;

    // The callback stores the game time at which it runs, so a test can check both how many ends
    // there were and when.
    void recordEndsOf(const char* state) {
        animator.onStateEnd(state, [this] { endTimes.push_back(game.time()); });
    }
};

// The record keeps all plays in call order across layers, repeats included. The current state is
// the last one played on that layer. A layer that was never used gives an empty name, and a flag
// that was never set reads as false.
TEST_F(AnimatorTest, RecordsEveryPlayAndTheCurrentStatePerLayer) {
    animator.Play("ShowStage");
    animator.Play("ShowCombo", 14);
    animator.Play("ShowEquipAni", 0, 0.2f);
    animator.Play("ShowCombo", 14);

    EXPECT_EQ(animator.plays(), (std::vector<PlayRecord>{{0, "ShowStage", 0.0f},
                                                         {14, "ShowCombo", 0.0f},
                                                         {0, "ShowEquipAni", 0.2f},
                                                         {14, "ShowCombo", 0.0f}}));
    EXPECT_EQ(animator.currentState(0), "ShowEquipAni");
    EXPECT_TRUE(animator.isInState(14, "ShowCombo"));
    EXPECT_FALSE(animator.isInState(0, "ShowStage"));
    EXPECT_EQ(animator.currentState(3), "");

    animator.SetBool("Walk", true);
    EXPECT_TRUE(animator.GetBool("Walk"));
    EXPECT_FALSE(animator.GetBool("Idle"));
}

// The end frame is the length times the part still to play, divided by the time scale. Half a
// second from 0.2 on leaves 0.4 s, or 24 frames; half a second at half speed takes 1 s, or 60
// frames. A state started at its very end still waits for the next tick and does not fire inside
// Play.
TEST(AnimatorStateEnd, FiresInTheFrameItsLengthHasPassedInGameTime) {
    struct Case {
        const char* name;
        double length;
        float from;
        float timeScale;
        int endFrame;  // of 1/60 s
    };
    const Case cases[] = {
        {"from the start", 1.0, 0.0f, 1.0f, 60},
        {"from a fifth of the way", 0.5, 0.2f, 1.0f, 24},
        {"at the end already", 2.0, 1.0f, 1.0f, 1},
        {"game time at half speed", 0.5, 0.0f, 0.5f, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine test;
        engine::Engine& game = test.engine();
        auto& animator = game.createObject("Planet").addComponent<Animator>();
        std::vector<int64_t> endFrames;
        animator.setStateLength("PlanetScaleAct", c.length);
        animator.onStateEnd("PlanetScaleAct", [&] { endFrames.push_back(game.frameCount()); });
        game.timeScale = c.timeScale;
        animator.Play("PlanetScaleAct", 0, c.from);

        // The extra 100 frames would reveal a second call, since the list must hold exactly one
        // frame.
        for (int frame = 0; frame < c.endFrame + 100; ++frame) game.tick(engine::Engine::kHeadlessStep);
        EXPECT_EQ(endFrames, (std::vector<int64_t>{c.endFrame}));
    }
}

TEST_F(AnimatorTest, ReplayRestartsTheTimerAndAnotherStateCancelsIt) {
    animator.setStateLength("ShowCombo", 1.0);
    animator.setStateLength("CloseCombo", 0.5);
    animator.setStateLength("ShowTxt", 1.0);
    recordEndsOf("ShowCombo");
    recordEndsOf("CloseCombo");
    recordEndsOf("ShowTxt");

    animator.Play("ShowCombo", 14);
    animator.Play("ShowTxt", 1);  // another layer keeps its own timer
    game.runFor(0.5);
    animator.Play("ShowCombo", 14);  // restarts: ends at 1.5, not 1.0
    // Game time is now 1.75, past both ends.
    game.runFor(1.25);
    EXPECT_EQ(endTimes.size(), 2u);  // ShowTxt at 1.0 and ShowCombo at 1.5
    // This play starts at 1.75 and would end at 2.75. CloseCombo takes over the layer at 2.0 and
    // ends at 2.5, and the run goes on to 4.0 to show that nothing else fires.
    animator.Play("ShowCombo", 14);
    game.runFor(0.25);
    animator.Play("CloseCombo", 14);  // replaces ShowCombo, which never ends
    game.runFor(2.0);

    ASSERT_EQ(endTimes.size(), 3u);
    EXPECT_NEAR(endTimes[0], 1.0, 1e-9);
    EXPECT_NEAR(endTimes[1], 1.5, 1e-9);
    EXPECT_NEAR(endTimes[2], 2.5, 1e-9);
}

// The first play has a callback but no length, so five seconds pass without an end. The second has
// a length of 1 s, but the object is destroyed after 0.5 s and its callback is dropped with it.
TEST_F(AnimatorTest, NoEndEventWithoutALengthOrAfterTheObjectIsDestroyed) {
    recordEndsOf("HUDLoop1");
    animator.Play("HUDLoop1");
    game.runFor(5.0);
    EXPECT_TRUE(endTimes.empty());

    animator.setStateLength("HUDLoop1", 1.0);
    animator.Play("HUDLoop1");
    object.destroy(0.5);
    game.runFor(5.0);
    EXPECT_TRUE(endTimes.empty());
}

}  // namespace
