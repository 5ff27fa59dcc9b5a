/*
 * Checks easing curves, tweens, sequences and motion paths by driving them through a test engine
 * and looking at values, callback order and handles. Time reaches a tween in two ways: customStep
 * advances one tween or sequence by a chosen amount, while tick and runFor let the engine step the
 * running ones in a pass. The callbacks write into local variables or into the fixture's journal,
 * whose entries show the order of events. Handles are kept after their tweens end, to show that
 * they become harmless. The path tests also compare a long-used path with newly built ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Ease.h"
#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "engine/animation/Tweens.h"
#include "support/TestEngine.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// One frame is a sixtieth of a second, as the frame counts below imply: a tween of 0.4 s ends in
// frame 24 and one of 1.5 s in frame 90.
constexpr double kFrame = engine::Engine::kHeadlessStep;

// The tolerance is a parameter with a default, for results that go through rotations or curve
// arithmetic. Where a tween promises to land exactly on a value, the tests use EXPECT_EQ instead.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public ::testing::Test {
protected:
    // The engine has to be declared before the references and objects below, since members are
    // initialised in the order of their declaration and those below are obtained from it.
    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    engine::Tweens& tweens = game.tweens();
    engine::GameObject& ship = game.createObject("Ship");
    engine::GameObject& planet = game.createObject("Planet");
    std::vector<std::string> journal;

    // A linear value tween 0 -> 1 that writes its value to `value`.
    Tween counter(engine::GameObject& owner, float& value, double duration = 1.0) {
        // The value is captured by reference, so the variable must live until the tween has ended
        // or been killed. The curve is linear and runs from 0 to 1, so with the default duration
        // the value equals the seconds played.
        return tweens.value(owner, 0.0f, 1.0f, duration, [&value](float v) { value = v; })
            .setEase(Ease::Linear);
    }
    // Callbacks that note "<name> start", "<name> done" and, with `loops`, "<name> loop".
    void noteCallbacks(Tween& tween, const std::string& name, bool loops = false) {
        // The name is copied into each callback, because they run long after this call has
        // returned. Loop notes are optional so that tests which compare the whole journal are not
        // filled with them.
        tween.onStart([this, name] { journal.push_back(name + " start"); }).onComplete([this, name] {
            journal.push_back(name + " done");
        });
        if (loops) tween.onStepComplete([this, name] { journal.push_back(name + " loop"); });
    }
    int count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

// The list is kept by hand. A curve that is missing here is not covered by the two tests that loop
// over it.
constexpr Ease kEveryEase[] = {Ease::Linear,   Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad, Ease::InCubic,
                               Ease::OutCubic, Ease::OutBack, Ease::InOutSine, Ease::OutCirc,   Ease::InExpo};

// Exact equality matters at the ends, as an animation has to start and stop on its given values. A
// formula alone need not provide it: 2^(10(t - 1)), which fits the value InExpo has at 0.5, would
// give about 0.001 at 0. Times outside the range count as the nearer end.
TEST(Ease, EveryCurveIsExactlyZeroAtTheStartAndOneAtTheEnd) {
    for (const Ease ease : kEveryEase) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(engine::evaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::evaluateEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(engine::evaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::evaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, WithinTheEndsEveryCurveGivesTheBitsOfTheFullEvaluation) {
    // The samples include both ends and times right beside them, 0.99999994 being the largest
    // float below 1. A shortcut taken for the ends would differ there first.
    const float ts[] = {0.0f, 1e-7f, 0.1f, 0.3f, 0.5f, 0.7f, 0.99999994f, 1.0f};
    for (const Ease ease : kEveryEase)
        for (const float t : ts) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(ease) << " at " << t);
            // Comparing the bits as integers tells 0 from -0, which a float comparison would treat
            // as equal.
            EXPECT_EQ(std::bit_cast<uint32_t>(engine::easeWithin(ease, t)),
                      std::bit_cast<uint32_t>(engine::evaluateEase(ease, t)));
        }
}

TEST(Ease, CurvesHaveTheirShapeInBetween) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values follow from the usual formulas. OutBack at 0.5 is 1 - 2.70158 * 0.125 +
    // 1.70158 * 0.25 = 1.0876975, which is above 1 because that curve overshoots, and OutCirc is
    // the square root of 0.75. InOutQuad is sampled on both sides of its middle, since its two
    // halves use different formulas.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::InExpo, 0.5f, 0.03125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(engine::evaluateEase(c.ease, c.t), c.expected, 1e-6f);
    }
}

TEST_F(TweenTest, ValueTweenLandsExactlyOnItsEndValueInTheFrameItsTimeIsUp) {
    struct Case {
        const char* name;
        float from;
        float to;
        double duration;
        Ease ease;
        int endFrame;
    };
    // The last column is the duration divided by the frame time. The last row shows the smallest
    // case: without any duration the tween still needs one frame to write its value and complete.
    const Case cases[] = {
        {"fill bar", 0.1f, 0.7f, 0.4, Ease::Linear, 24},
        {"countdown, default ease", 1000.0f, 0.0f, 1.5, engine::kDefaultEase, 90},
        {"overshooting pop", -3.0f, 12.345f, 0.25, Ease::OutBack, 15},
        {"no change", 5.0f, 5.0f, 1.0, Ease::InOutSine, 60},
        {"no time: the first frame", 0.0f, 1.0f, 0.0, Ease::Linear, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> values;
        int completedOnFrame = 0;
        // One value is written per frame, so the number of values serves as a frame counter.
        // Reading it in onComplete also shows that the final value has been written by the time
        // the completion is reported.
        tweens.value(ship, c.from, c.to, c.duration, [&](float v) { values.push_back(v); })
            .setEase(c.ease)
            .onComplete([&] { completedOnFrame = static_cast<int>(values.size()); });
        // Ten frames more than needed are run, so that a tween which kept writing after its end
        // would leave too many values.
        for (int frame = 0; frame < c.endFrame + 10; ++frame) game.tick(kFrame);
        ASSERT_EQ(values.size(), static_cast<size_t>(c.endFrame));
        // Compared exactly, although adding a rounded difference to the start value may miss the
        // end by a bit, as it can between 0.1 and 0.7.
        EXPECT_EQ(values.back(), c.to);
        EXPECT_EQ(completedOnFrame, c.endFrame);
        EXPECT_EQ(tweens.count(), 0u);
    }
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
    float value = -1;
    // Halfway in time OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way, where a linear curve
    // would give 0.5.
    tweens.value(ship, 0.0f, 1.0f, 1.0, [&](float v) { value = v; }).customStep(0.5);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<double> steps;
        float value;
        int loopEnds;
        bool completed;
    };
    const std::vector<double> quarters(14, 0.25);  // 3.5 s
    // With a duration of 1 s, whole seconds count the loops and the rest gives the place within
    // one. Yoyo turns every second loop around: 3.25 s is a quarter into the fourth loop, which
    // runs backwards, so the value is 0.75. A single step of 2.5 s must still report both loop
    // ends it passes.
    const Case cases[] = {
        {"three restarts, all played", 3, LoopType::Restart, quarters, 1.0f, 3, true},
        {"three restarts, halfway through the second", 3, LoopType::Restart, {0.5, 0.5, 0.5}, 0.5f, 1, false},
        {"two restarts in one long step", 3, LoopType::Restart, {2.5}, 0.5f, 2, false},
        {"yoyo twice ends where it began", 2, LoopType::Yoyo, quarters, 0.0f, 2, true},
        {"yoyo three times ends at the far end", 3, LoopType::Yoyo, quarters, 1.0f, 3, true},
        {"yoyo, on the way back", 3, LoopType::Yoyo, {1.0, 0.25}, 0.75f, 1, false},
        {"endless restarts never complete",
         Tween::kEndless,
         LoopType::Restart,
         {1.0, 1.0, 0.5},
         0.5f,
         2,
         false},
        {"endless yoyo", Tween::kEndless, LoopType::Yoyo, {1.0, 1.0, 1.0, 0.25}, 0.75f, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        float value = -1;
        Tween tween = counter(ship, value).setLoops(c.loops, c.type);
        noteCallbacks(tween, "t", true);
        // The quarters add up to more than the finite tweens need. After two loops of one second,
        // six of the fourteen steps are left over, and these must change neither the value nor the
        // number of callbacks.
        for (const double step : c.steps) tween.customStep(step);
        EXPECT_FLOAT_EQ(value, c.value);
        EXPECT_EQ(count("t loop"), c.loopEnds);
        EXPECT_EQ(count("t done"), c.completed ? 1 : 0);
        EXPECT_EQ(count("t start"), 1);
        EXPECT_EQ(tween.isActive(), !c.completed);
        // The endless and half-played tweens are still running here and hold a reference to a
        // variable that ends with this round.
        tween.kill();
    }
}

TEST_F(TweenTest, ChangingTheLoopTypeWhileItRunsTurnsTheCurrentLoop) {
    float value = -1;
    Tween tween = counter(ship, value).setLoops(Tween::kEndless, LoopType::Yoyo);
    tween.customStep(1.25);  // a quarter into the second loop, which plays backwards
    EXPECT_FLOAT_EQ(value, 0.75f);
    // The direction is decided by the loop type in force at a step and by the number of the loop,
    // not by how the loop began. At 1.5 s Restart gives 0.5, and at 1.75 s Yoyo, again in its
    // backward loop, gives 1 - 0.75 = 0.25.
    tween.setLoops(Tween::kEndless, LoopType::Restart);
    tween.customStep(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.setLoops(Tween::kEndless, LoopType::Yoyo);
    tween.customStep(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreTakenWhenItStarts) {
    Tween move = tweens.move(ship, {4.0f, 0.0f, 0.0f}, 1.0).setEase(Ease::Linear).setDelay(0.5);
    noteCallbacks(move, "move");
    move.customStep(0.3);
    EXPECT_TRUE(journal.empty());
    ship.transform().setLocalPosition({2.0f, 0.0f, 0.0f});  // moved by someone else meanwhile
    // The two steps add up to the delay of 0.5 s, so the tween starts here with nothing of its
    // duration played yet. It takes x 2 as its start value, and half a second later it is midway
    // between 2 and 4.
    move.customStep(0.2);
    EXPECT_EQ(journal, (std::vector<std::string>{"move start"}));
    move.customStep(0.5);
    expectNear(ship.transform().position(), {3.0f, 0.0f, 0.0f});
}

TEST_F(TweenTest, TimeScaleMayChangeWhileItRuns) {
    float value = 0;
    Tween tween = counter(ship, value);
    tween.customStep(0.5);
    // The new scale applies to later steps only: the 0.5 already played stays, and each further
    // 0.125 counts as 0.25, so the tween reaches 1 after two more steps.
    tween.setTimeScale(2.0f);
    tween.customStep(0.125);
    EXPECT_FLOAT_EQ(value, 0.75f);
    tween.customStep(0.125);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(tween.isActive());

    // Tweens run on game time, so the engine's time scale applies too.
    float slow = 0;
    counter(planet, slow);
    game.timeScale = 0.5f;
    // At half speed one second of game time takes 120 frames. After 119 of them 59.5 of the 60
    // frame times have been played, so the last frame has to make the difference.
    for (int frame = 0; frame < 119; ++frame) game.tick(kFrame);
    EXPECT_LT(slow, 1.0f);
    game.tick(kFrame);
    EXPECT_EQ(slow, 1.0f);
}

TEST_F(TweenTest, PauseResumeRestartCompleteAndKill) {
    float value = 0;
    int updates = 0;
    Tween tween = counter(ship, value).onUpdate([&] { ++updates; });
    noteCallbacks(tween, "t");

    tween.customStep(0.25);
    tween.pause();
    // A paused tween ignores even a step made by hand, so this quarter second is lost and not
    // saved up for later.
    tween.customStep(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(tween.isPlaying());
    tween.resume();
    tween.customStep(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);

    // The start value is written at once, without waiting for a step. The start callback runs
    // again with the step that follows, which brings its count to 2.
    tween.restart();  // back to the start value, and it starts again
    EXPECT_EQ(value, 0.0f);
    tween.customStep(0.25);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(count("t start"), 2);

    // Killing leaves the value where it is and skips the completion callback. None of the calls
    // below may bring the tween back, nor may the engine's own frames.
    tween.kill();
    const int updatesBefore = updates;
    tween.customStep(1.0);
    tween.complete();
    game.runFor(2.0);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(count("t done"), 0);
    EXPECT_FALSE(tween.isActive());

    Tween other = counter(planet, value);
    noteCallbacks(other, "other");
    // Completing a tween that has not been stepped yet still passes through its start, so both
    // callbacks run once. A second call finds a tween that has ended and does nothing.
    other.complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(count("other start"), 1);
    EXPECT_EQ(count("other done"), 1);
    other.complete();
    EXPECT_EQ(count("other done"), 1);
}

TEST_F(TweenTest, KillTweensOfAnObjectLeavesOtherObjectsTweens) {
    float a = 0, b = 0, c = 0;
    Tween first = counter(ship, a);
    Tween second = tweens.scale(ship, glm::vec3(2.0f), 1.0);
    Tween elsewhere = counter(planet, b);
    // A sequence owned by the planet with a member moving the ship: the member goes, the sequence stays.
    engine::Sequence sequence = tweens.sequence(planet);
    sequence.append(tweens.move(ship, {5.0f, 0.0f, 0.0f}, 1.0)).appendCallback([&] { c = 1; });

    // This happens before the first frame, so the ship must be exactly as it was created, and
    // exact comparison is possible. Tweens are matched by the object they work on, including
    // members of a sequence that belongs to another object.
    tweens.killTweensOf(ship);
    game.runFor(2.0);
    EXPECT_FALSE(first.isActive());
    EXPECT_FALSE(second.isActive());
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(ship.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(ship.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(c, 1.0f);
}

TEST_F(TweenTest, AHandleOfATweenLetGoNeverReachesTheTweenMadeInItsPlace) {
    float a = 0, b = 0, member = 0;
    Tween ended = counter(ship, a, 0.1);
    noteCallbacks(ended, "old");
    engine::Sequence sequence = tweens.sequence(planet);
    Tween inSequence = counter(planet, member, 0.1);
    sequence.append(inSequence);
    game.runFor(0.5);  // all three end and are let go
    ASSERT_FALSE(ended.isActive());
    ASSERT_FALSE(inSequence.isActive());

    // Its callbacks are its own, though their memory was the old tween's.
    Tween fresh = counter(ship, b).onComplete([this] { journal.push_back("fresh done"); });
    Tween another = counter(planet, b);
    // A sequence is a kind of tween, so its handle can stand in the same array. Each call would
    // leave a trace if it got through: a time scale of 0 would freeze a new tween, three loops
    // would make it last 3 s, and kill would end it.
    for (Tween* old : {&ended, static_cast<Tween*>(&sequence), &inSequence}) {
        old->setTimeScale(0.0f).setLoops(3);
        old->kill();
    }

    EXPECT_TRUE(fresh.isActive());
    EXPECT_TRUE(another.isActive());
    EXPECT_EQ(fresh.timeScale(), 1.0f);
    game.runFor(1.1);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(fresh.isActive());  // one loop each, as made
    EXPECT_FALSE(another.isActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"old start", "old done", "fresh done"}));
}

TEST_F(TweenTest, TweensOfSeveralKindsStepInCreationOrderWhileSomeEndOrAreMade) {
    // A run of tweens of one kind steps in one go: the order across kinds and the list's order after a
    // tween inside a run ends must stay those of creation.
    std::vector<std::string> order;
    // The lambda returned here has one type for all names, so the tweens made with it are of one
    // kind. The ones with a lambda of their own have different types, which splits the list into
    // several runs.
    const auto noting = [&order](const char* name) { return [&order, name](float) { order.push_back(name); }; };
    tweens.value(ship, 0.0f, 1.0f, 1.0, noting("a1"));
    tweens.value(ship, 0.0f, 1.0f, 2 * kFrame, noting("a2"));  // ends in frame 2
    tweens.value(ship, 0.0f, 1.0f, 1.0, noting("a3"));
    tweens.value(ship, 0.0f, 1.0f, 1.0, [&order](float) { order.push_back("b"); });  // another kind
    tweens.move(planet, glm::vec3(1.0f), 1.0).onUpdate([&order] { order.push_back("m"); });
    tweens.value(ship, 0.0f, 1.0f, 1.0, [&](float) {
        order.push_back("a4");
        // The count is 2 while the second frame is running. The tween is made in the middle of the
        // pass, which must not step it yet, and it comes last in the order since it was created
        // last.
        if (game.frameCount() == 2) tweens.value(ship, 0.0f, 1.0f, 1.0, noting("a5"));  // steps from frame 3
    });
    // The second row still has a2, because a tween writes its end value in the frame in which it
    // finishes. From the third row on it is missing, and those behind it have kept their order.
    const std::vector<std::vector<std::string>> frames = {
        {"a1", "a2", "a3", "b", "m", "a4"},
        {"a1", "a2", "a3", "b", "m", "a4"},
        {"a1", "a3", "b", "m", "a4", "a5"},
        {"a1", "a3", "b", "m", "a4", "a5"},
    };
    for (const auto& expected : frames) {
        order.clear();
        game.tick(kFrame);
        EXPECT_EQ(order, expected) << "frame " << game.frameCount();
    }
}

TEST_F(TweenTest, CallbacksMayKillMakeTweensAndDestroyTargetsDuringThePass) {
    auto& wreck = game.createObject("Wreck");
    float a = 0, b = 0, c = 0, d = 0;
    int bUpdates = 0, cUpdates = 0, dUpdates = 0;
    // Declared before it has a tween, because the callback of the first tween captures it by
    // reference. It is filled in before the first frame runs, so the callback finds the right
    // handle.
    Tween tweenB;
    Tween tweenA = counter(ship, a).onUpdate([&] {
        // Limits the work to the first frame, and to a moment when neither of the other tweens has
        // been stepped. Without this the callback would make another tween on each update and
        // touch an object that no longer exists.
        if (bUpdates + cUpdates > 0 || game.frameCount() != 1) return;
        tweenB.kill();
        wreck.destroy();
        counter(planet, d).onUpdate([&] { ++dUpdates; });
    });
    tweenB = counter(planet, b).onUpdate([&] { ++bUpdates; });
    Tween tweenC = counter(wreck, c).onUpdate([&] { ++cUpdates; });
    noteCallbacks(tweenC, "c");

    game.tick(kFrame);
    EXPECT_EQ(bUpdates, 0);  // killed before its turn in the pass
    EXPECT_EQ(cUpdates, 1);  // its object goes at the end of the frame
    EXPECT_EQ(dUpdates, 0);  // made during the pass: steps from the next frame
    game.runFor(2.0);
    EXPECT_EQ(cUpdates, 1);
    EXPECT_EQ(count("c done"), 0);
    EXPECT_FALSE(tweenC.isActive());
    EXPECT_GT(dUpdates, 0);
    EXPECT_EQ(a, 1.0f);

    // A tween may destroy its own object from its completion.
    auto& skill = game.createObject("Skill");
    // A handle is kept because the reference may not be used once the object is gone. It turns
    // false when that has happened, which is what the test asks.
    const engine::ObjectHandle skillHandle = skill.handle();
    float s = 0;
    counter(skill, s, 0.1).onComplete([&] { skill.destroy(); });
    game.runFor(0.5);
    EXPECT_FALSE(skillHandle);
}

TEST_F(TweenTest, ATweenDiesSilentlyWithTheObjectItAnimates) {
    auto& craft = game.createObject("Craft");
    float value = 0;
    int updates = 0;
    Tween tween = counter(craft, value).onUpdate([&] { ++updates; });
    noteCallbacks(tween, "t", true);
    // Without an end of its own, the tween can only be stopped by the loss of its object. At that
    // point about half of its first loop has been played, so no loop callback may have run either.
    tween.setLoops(Tween::kEndless);
    game.runFor(0.5);
    craft.destroy();
    game.tick(kFrame);
    // Counted after the frame that carries out the destruction, since the tween may still be
    // stepped in that frame.
    const int updatesAtDestroy = updates;
    game.runFor(3.0);
    EXPECT_EQ(updates, updatesAtDestroy);
    EXPECT_EQ(count("t loop"), 0);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(tweens.count(), 0u);
    tween.customStep(1.0);  // a handle to a dead tween does nothing
    tween.restart();
    EXPECT_EQ(updates, updatesAtDestroy);
}

// Runs a test's work from its object's removal hook.
class Farewell : public engine::Component {
public:
    // Must be set before the object is destroyed. The hook calls it without a check, and calling
    // an empty std::function throws.
    std::function<void()> whenDestroyed;
    void destroyed() override { whenDestroyed(); }
};

TEST_F(TweenTest, AnObjectsTweensAreGoneFromItsRemovalHooksOn) {
    auto& doomed = game.createObject("Doomed");
    float held = 0, late = 0, member = 0, elsewhere = 0;
    bool heldActiveInHook = true;
    bool sequenceWentOn = false;
    Tween heldTween = counter(doomed, held);
    Tween lateTween;
    doomed.addComponent<Farewell>().whenDestroyed = [&] {
        heldActiveInHook = heldTween.isActive();
        // The call has to return a handle that can be used without harm, although the tween never
        // gets to run. A tween for another object, made in the same hook, works as usual.
        lateTween = counter(doomed, late);  // made for an object on its way out
        counter(planet, elsewhere);
    };
    engine::Sequence sequence = tweens.sequence(planet);
    sequence.append(counter(doomed, member)).appendCallback([&] { sequenceWentOn = true; });
    game.runFor(0.25);
    doomed.destroy();
    // The hook runs within this frame. The values are copied afterwards, so any later change to
    // them would have to come from a tween that outlived its object.
    game.tick(kFrame);
    const float heldAtDestroy = held;
    const float memberAtDestroy = member;
    game.runFor(2.0);
    lateTween.customStep(1.0);

    EXPECT_FALSE(heldActiveInHook);
    EXPECT_FALSE(lateTween.isActive());
    EXPECT_EQ(late, 0.0f);
    EXPECT_EQ(held, heldAtDestroy);
    // Shows that the sequence was really playing its member when the object went. Otherwise the
    // unchanged value below would prove nothing.
    EXPECT_GT(memberAtDestroy, 0.0f);
    EXPECT_EQ(member, memberAtDestroy);
    EXPECT_TRUE(sequenceWentOn);  // its member is skipped
    EXPECT_EQ(elsewhere, 1.0f);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenCarriesOn) {
    engine::LogCapture log;
    float value = 0;
    bool done = false;
    // The callback throws on each update and not just once, so the tween has to survive this in
    // frame after frame and still reach its end value and its completion.
    counter(ship, value).onUpdate([] { throw std::runtime_error("bad update"); }).onComplete([&] {
        done = true;
    });
    game.runFor(1.0);
    // The message names the callback that failed and carries the text of the exception, which is
    // how the cause can be found in the log.
    EXPECT_TRUE(log.contains("tween onUpdate: bad update"));
    EXPECT_TRUE(done);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, MoveInWorldOrLocalSpace) {
    struct Case {
        const char* name;
        engine::Space space;
        glm::vec3 to;
        glm::vec3 world;
    };
    // The parent stands at x 10 and is neither turned nor scaled. A local target of 1 is therefore
    // 11 in the world, while a world target of 12 must be reached in spite of the parent.
    const Case cases[] = {
        {"world", engine::Space::World, {12.0f, 0.0f, 0.0f}, {12.0f, 0.0f, 0.0f}},
        {"local, under a parent at x 10", engine::Space::Local, {1.0f, 0.0f, 0.0f}, {11.0f, 0.0f, 0.0f}},
    };
    planet.transform().setLocalPosition({10.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& moon = game.createObject("Moon", &planet);
        tweens.move(moon, c.to, 1.0, c.space).complete();
        expectNear(moon.transform().position(), c.world);
    }
}

TEST_F(TweenTest, LookAtAndRotateTurnTheObject) {
    ship.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    Tween turn = tweens.lookAt(ship, {1.0f, 0.0f, 10.0f}, 1.0).setEase(Ease::Linear);
    // The object is turned after the tween was made but before its first step, so a start rotation
    // taken too early would show. Halfway between facing +x and +z is the diagonal.
    ship.transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});  // facing +x when the turn starts
    turn.customStep(0.5);
    expectNear(ship.transform().forward(), glm::normalize(glm::vec3(1.0f, 0.0f, 1.0f)));
    turn.customStep(0.5);
    expectNear(ship.transform().forward(), {0.0f, 0.0f, 1.0f});

    // A positive quarter turn about y would take the forward direction from +z to +x, so the
    // negative one leads to -x.
    tweens.rotate(ship, glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f)), 0.5).complete();
    expectNear(ship.transform().forward(), {-1.0f, 0.0f, 0.0f});
}

TEST_F(TweenTest, SequencePlaysItsItemsInTimelineOrderWhateverTheStep) {
    struct Case {
        const char* name;
        std::vector<double> steps;
    };
    // The items take 2.5 s in all. The frames run for longer than that and the long step goes far
    // beyond it, yet neither a different step nor a direct completion may change the order.
    const Case cases[] = {
        {"frames", std::vector<double>(200, kFrame)},
        {"one long step", {10.0}},
        {"completed at once", {}},
    };
    const std::vector<std::string> expected = {"seq start", "a start", "at 0.5", "a done",    "b start",
                                               "c start",   "c done",  "b done", "after gap", "seq done"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The rounds share one ship, so it is put back first. Otherwise the first move would begin
        // at the place where the round before ended.
        ship.transform().setLocalPosition(glm::vec3(0.0f));
        ship.transform().setLocalScale(glm::vec3(1.0f));
        Tween a = tweens.move(ship, {1.0f, 0.0f, 0.0f}, 1.0);
        Tween b = tweens.move(ship, {1.0f, 1.0f, 0.0f}, 1.0);
        Tween cScale = tweens.scale(ship, glm::vec3(2.0f), 0.5);
        noteCallbacks(a, "a");
        noteCallbacks(b, "b");
        noteCallbacks(cScale, "c");
        engine::Sequence sequence = tweens.sequence(ship);
        // The timeline is a from 0 to 1, the callback at 0.5, b from 1 to 2, c joined to b from 1
        // to 1.5, then a pause until 2.5. The inserted callback does not move the point where b is
        // appended, and c ends before b because it is shorter.
        sequence.append(a)
            .insertCallback(0.5, [&] { journal.push_back("at 0.5"); })
            .append(b)
            .join(cScale)
            .appendInterval(0.5)
            .appendCallback([&] { journal.push_back("after gap"); });
        noteCallbacks(sequence, "seq");
        if (c.steps.empty()) sequence.complete();
        for (const double step : c.steps) sequence.customStep(step);
        EXPECT_EQ(journal, expected);
        // b starts from where a left the ship
        expectNear(ship.transform().position(), {1.0f, 1.0f, 0.0f});
        EXPECT_EQ(ship.transform().localScale(), glm::vec3(2.0f));
        EXPECT_FALSE(sequence.isActive());
    }
}

TEST_F(TweenTest, SequenceIsOneKillableHandle) {
    Tween move = tweens.move(ship, {1.0f, 0.0f, 0.0f}, 1.0);
    noteCallbacks(move, "move");
    engine::Sequence sequence = tweens.sequence(ship);
    sequence.appendInterval(0.5).append(move).appendCallback([&] { journal.push_back("callback"); });
    // This is a quarter of a second into the move, after the pause of half a second. Its start has
    // been noted, but neither its end nor the callback behind it has come yet.
    game.runFor(0.75);
    EXPECT_EQ(journal, (std::vector<std::string>{"move start"}));
    sequence.kill();
    game.runFor(2.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"move start"}));
    EXPECT_FALSE(move.isActive());
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenTest, ATweenThatJoinsASequenceDuringThePassIsSteppedByItAlone) {
    // The pass steps, in creation order: a reference, a tween that ends in frame 3, an earlier tween, the
    // sequence, the tween whose third update makes the join, a later tween.
    enum class Joiner { Earlier, Itself, Later, MadeThen };
    struct Case {
        const char* name;
        Joiner joiner;
        // Once in the sequence, a tween only advances with the sequence's later steps. One that
        // was stepped by the pass in frame 3 misses nothing, one that was still waiting loses that
        // frame, and one made in frame 3 lacks all three.
        int framesBehind;      // of the reference, having missed its steps
        // The sequence and its members count as one. After the tween that ends in this frame has
        // gone, five are left and joining one of them makes four, while a new tween that joins
        // leaves the five as they were.
        size_t countedInPass;  // by count() right after the join
    };
    const Case cases[] = {
        {"a tween stepped earlier in the pass", Joiner::Earlier, 0, 4},
        {"the tween whose update joins it", Joiner::Itself, 0, 4},
        {"a tween not yet stepped in the pass", Joiner::Later, 1, 4},
        {"a tween made then, in the place of the one that ended", Joiner::MadeThen, 3, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float reference = 0, ended = 0, earlier = 0, itself = 0, later = 0, madeThen = 0;
        counter(ship, reference);
        counter(ship, ended, 3 * kFrame);
        Tween earlierTween = counter(ship, earlier);
        engine::Sequence sequence = tweens.sequence(planet);
        // An interval much longer than the 30 frames played keeps the sequence running throughout
        // the test.
        sequence.appendInterval(5.0);
        Tween itselfTween = counter(ship, itself);
        Tween laterTween = counter(ship, later);
        int updates = 0;
        size_t countedInPass = 0;
        itselfTween.onUpdate([&] {
            // Acts on the third update alone, the frame in which the short tween has just ended
            // and given up its place.
            if (++updates != 3) return;
            // The order matches the enumerators, whose values serve as indices here and in the
            // array of results below. The empty handle only fills the last position.
            const Tween joiner[] = {earlierTween, itselfTween, laterTween, Tween()};
            // The conditional makes the new tween in its own case only. Creating it beforehand
            // would add a tween to the other cases and spoil their counts.
            sequence.join(c.joiner == Joiner::MadeThen ? counter(ship, madeThen)
                                                       : joiner[static_cast<int>(c.joiner)]);
            countedInPass = tweens.count();
        });
        game.runFor(30 * kFrame);
        const float joined[] = {earlier, itself, later, madeThen};
        // Values equal seconds, so the difference to the reference measures the steps missed. The
        // tolerance is far below one frame of about 0.0167, so a single step too many or too few
        // fails.
        EXPECT_NEAR(joined[static_cast<int>(c.joiner)],
                    reference - static_cast<float>(c.framesBehind * kFrame), 1e-5f);
        EXPECT_EQ(countedInPass, c.countedInPass);
        // The callbacks refer to variables of this round, so their tweens are killed before it
        // ends. The frame after that lets them go, which brings the count to 0.
        tweens.killTweensOf(ship);
        tweens.killTweensOf(planet);
        game.tick(kFrame);
        EXPECT_EQ(tweens.count(), 0u);
    }
}

// The number of a point as reported by the callback, with the engine's time at that moment.
struct Waypoint {
    int index;
    double time;
};

TEST(PathTween, WaypointsCountTheStartPointAsZero) {
    // Straight legs of 1, 2 and 3 units from the origin.
    const std::vector<glm::vec3> points = {{1, 0, 0}, {1, 2, 0}, {1, 2, 3}};
    struct Case {
        const char* name;
        double duration;
        double speed;
        std::vector<double> times;
    };
    // The path is 6 units long. In 6 s it covers one unit a second and passes its points at 1, 3
    // and 6, and at a speed of 2 these times are halved. A speed above 0 overrides the duration,
    // which is 1 s in the second case. The start point is reported in the first frame.
    const Case cases[] = {
        {"by duration", 6.0, 0.0, {kFrame, 1.0, 3.0, 6.0}},
        {"by speed", 1.0, 2.0, {kFrame, 0.5, 1.5, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new engine so that its clock starts at 0 and can be compared with the
        // times listed.
        testing_support::TestEngine fresh;
        auto& craft = fresh.engine().createObject("Craft");
        std::vector<Waypoint> reached;
        engine::PathOptions options;
        options.type = engine::PathType::Linear;
        options.duration = c.duration;
        options.speed = c.speed;
        fresh.engine().tweens().path(craft, points, options).setEase(Ease::Linear).onWaypoint([&](int index) {
            reached.push_back({index, fresh.engine().time()});
        });
        fresh.engine().runFor(10.0);
        ASSERT_EQ(reached.size(), 4u);
        for (size_t i = 0; i < reached.size(); ++i) {
            EXPECT_EQ(reached[i].index, static_cast<int>(i));
            EXPECT_NEAR(reached[i].time, c.times[i], 1e-9);
        }
        expectNear(craft.transform().position(), points.back());
    }
}

TEST(MotionPath, AMovedStartMeasuresAsAPathMadeFromThere) {
    const std::vector<glm::vec3> through = {{2, 0, 1}, {2, 3, 0}, {2, 3, 0}, {-1, 2, 5}};
    for (const engine::PathType type : {engine::PathType::Linear, engine::PathType::CatmullRom}) {
        SCOPED_TRACE(type == engine::PathType::Linear ? "linear" : "curved");
        std::vector<glm::vec3> fromOrigin{{0, 0, 0}};
        std::vector<glm::vec3> fromThere{{4, -1, 2}};
        fromOrigin.insert(fromOrigin.end(), through.begin(), through.end());
        fromThere.insert(fromThere.end(), through.begin(), through.end());
        engine::MotionPath moved(fromOrigin, type);
        // Only the first point changes, but the distances along the whole path depend on it, and
        // on a curved path so may the shape near it. The repeated point among the others adds a
        // leg without length.
        moved.setStart(fromThere.front());
        const engine::MotionPath made(fromThere, type);
        // Bit for bit: the same samples and distances.
        ASSERT_EQ(moved.pointCount(), made.pointCount());
        EXPECT_EQ(moved.length(), made.length());
        for (size_t i = 0; i < made.pointCount(); ++i) EXPECT_EQ(moved.distanceOf(i), made.distanceOf(i));
        // The distances run from a hundredth of the length before the start to a hundredth past
        // the end, so the handling of both ends is compared too.
        for (int k = -1; k <= 101; ++k) {
            const double distance = made.length() * k / 100.0;
            EXPECT_EQ(moved.pointAt(distance), made.pointAt(distance)) << "at " << distance;
        }
    }
}

TEST(MotionPath, PointsAreTheSameWhateverOrderTheyAreAskedIn) {
    // Zero-length legs make runs of samples at one distance: the first of them must be found.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {3, 1, 0}, {3, 1, 0}, {3, 1, 0}, {-2, 4, 1}, {0, 0, 5}};
    for (const engine::PathType type : {engine::PathType::Linear, engine::PathType::CatmullRom}) {
        SCOPED_TRACE(type == engine::PathType::Linear ? "linear" : "curved");
        // This one path answers all the questions, so where a search ended may influence the next.
        // The results must not depend on that.
        const engine::MotionPath walked(points, type);
        const double length = walked.length();
        // Shares of the length: on, back a little, jumps both ways, the points themselves, past the ends.
        std::vector<double> distances;
        for (const double share : {0.1, 0.13, 0.12, 0.9, 0.05, 0.5, 1.2, 0.999, -0.2, 0.3})
            distances.push_back(share * length);
        for (const double distance : distances) {
            // A path built for a single question has no earlier search behind it, so it provides
            // the answer to compare with.
            const engine::MotionPath fresh(points, type);
            EXPECT_EQ(walked.pointAt(distance), fresh.pointAt(distance)) << "at " << distance;
        }
        // Backwards through the points, each exactly.
        for (size_t i = points.size(); i-- > 0;)
            EXPECT_EQ(walked.pointAt(walked.distanceOf(i)), points[i]) << "point " << i;
    }
}

TEST(MotionPath, APointAndOneAheadAreTheTwoPointsAskedForApart) {
    const std::vector<std::vector<glm::vec3>> paths = {
        {{0, 0, 0}, {3, 1, 0}, {3, 1, 0}, {3, 1, 0}, {-2, 4, 1}, {0, 0, 5}},  // zero-length legs
        {{1, 2, 3}},                                                          // a single point
    };
    for (const engine::PathType type : {engine::PathType::Linear, engine::PathType::CatmullRom}) {
        for (const auto& points : paths) {
            SCOPED_TRACE(testing::Message() << (type == engine::PathType::Linear ? "linear" : "curved") << ", "
                                            << points.size() << " points");
            // Asked in one walk, so that each search starts from where the one before ended.
            const engine::MotionPath walked(points, type);
            const double length = walked.length();
            std::vector<double> distances;
            // The list goes back and forth and leaves the path at both ends. The distances of the
            // points are added below because the legs without length put several points at the
            // same distance.
            for (const double share : {0.3, 0.0, -0.2, 0.5, 0.999, 1.0, 1.3, 0.12, 0.1})
                distances.push_back(share * length);
            for (size_t i = 0; i < points.size(); ++i) distances.push_back(walked.distanceOf(i));
            for (const double distance : distances) {
                // The distances ahead cover no step at all, a short one, one that crosses several
                // legs and one that goes past the end from anywhere on the path.
                for (const double ahead : {0.0, 0.01 * length, 0.4 * length, 2.0 * length}) {
                    const engine::MotionPath fresh(points, type);
                    const engine::MotionPath::PointAndAhead look = walked.pointsAt(distance, ahead);
                    EXPECT_EQ(look.point, fresh.pointAt(distance)) << "at " << distance << " + " << ahead;
                    EXPECT_EQ(look.ahead, fresh.pointAt(distance + ahead)) << "at " << distance << " + " << ahead;
                }
            }
        }
    }
}

TEST_F(TweenTest, CurvedPathPassesThroughItsPointsAndLoopsCountAgain) {
    const std::vector<glm::vec3> points = {{2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
    struct Case {
        const char* name;
        LoopType type;
        int restartAt;  // the frame the tween is restarted before, or -1
        std::vector<int> indices;
    };
    // The restarted case goes back at frame 54, which is 0.9 s into a loop of 2 s and lies between
    // points 1 and 2. The count then begins again at 0, and two full loops take 240 more frames,
    // which fits into the 300 played.
    const Case cases[] = {
        {"restart", LoopType::Restart, -1, {0, 1, 2, 3, 0, 1, 2, 3}},
        {"yoyo: none on the way back", LoopType::Yoyo, -1, {0, 1, 2, 3}},
        {"restarted past point 1", LoopType::Restart, 54, {0, 1, 0, 1, 2, 3, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The path begins where the ship stands when the tween starts, so the ship is put back to
        // the origin before each round.
        ship.transform().setPosition(glm::vec3(0.0f));
        std::vector<int> indices;
        std::vector<float> misses;
        engine::PathOptions options;
        options.duration = 2.0;
        Tween tween = tweens.path(ship, points, options).setEase(Ease::Linear).setLoops(2, c.type);
        tween.onWaypoint([&](int index) {
            indices.push_back(index);
            // Index 0 is the starting place, which is not in the list, so index 1 belongs to the
            // first element.
            const glm::vec3 point = index == 0 ? glm::vec3(0.0f) : points[static_cast<size_t>(index - 1)];
            misses.push_back(glm::length(ship.transform().position() - point));
        });
        for (int frame = 0; frame < 300; ++frame) {
            if (frame == c.restartAt) tween.restart();
            tween.customStep(kFrame);
        }
        EXPECT_EQ(indices, c.indices);
        // A waypoint is reported in the frame that reaches or passes it, so the ship may already
        // be a little beyond. Straight legs would total 6 units over 120 frames, or 0.05 a frame,
        // and the limit leaves room for the longer curve.
        for (const float miss : misses) EXPECT_LT(miss, 0.1f);  // within a frame's travel
    }
}

TEST_F(TweenTest, PathFacesAlongItselfOrAtATarget) {
    engine::PathOptions along;
    along.type = engine::PathType::Linear;
    along.facing = engine::PathFacing::AlongPath;
    Tween tween = tweens.path(ship, {{0, 0, 5}, {5, 0, 5}}, along).setEase(Ease::Linear);
    // The two legs are equally long, so the corner lies halfway. This step ends on the first leg,
    // which leads along +z, and the next one on the second, which leads along +x.
    tween.customStep(0.25);
    expectNear(ship.transform().forward(), {0.0f, 0.0f, 1.0f});
    tween.customStep(0.5);
    expectNear(ship.transform().forward(), {1.0f, 0.0f, 0.0f});
    tween.complete();  // at the end it keeps the last direction
    expectNear(ship.transform().forward(), {1.0f, 0.0f, 0.0f});

    planet.transform().setLocalPosition({0.0f, 0.0f, 20.0f});
    engine::PathOptions atPlanet;
    atPlanet.type = engine::PathType::Linear;
    atPlanet.facing = engine::PathFacing::Target;
    atPlanet.lookTarget = planet.handle();
    // The first path left the ship at (5, 0, 5), and the second has to begin at the origin.
    ship.transform().setPosition({0.0f, 0.0f, 0.0f});
    tweens.path(ship, {{20, 0, 0}}, atPlanet).complete();
    // The direction is taken from the end of the path, where the planet lies 20 units back along x
    // and 20 ahead along z. From the starting point it would have been straight along +z.
    expectNear(ship.transform().forward(), glm::normalize(glm::vec3(-1.0f, 0.0f, 1.0f)));
}

TEST_F(TweenTest, ShakeMovesAroundTheStartAndEndsOnIt) {
    ship.transform().setLocalPosition({1.0f, 2.0f, 3.0f});
    // The first key's draws: x +1, y 0, z -1 (as rangeFloat(-1, 1) of 1, 0.5 and 0).
    test.random().pushFloat(1.0f);
    test.random().pushFloat(0.5f);
    test.random().pushFloat(0.0f);
    // 0.5 s at 10 a second: 5 keys, the first of them faded to 0.8.
    Tween shake = tweens.shake(ship, 0.5, {1.0f, 1.0f, 2.0f}, 10, true).setEase(Ease::Linear);
    shake.customStep(0.1);
    // The draws +1, 0 and -1 times the strengths 1, 1 and 2, faded by 0.8, give an offset of (0.8,
    // 0, -1.6) from the start at (1, 2, 3).
    expectNear(ship.transform().localPosition(), {1.8f, 2.0f, 1.4f});
    for (int step = 0; step < 3; ++step) {
        shake.customStep(0.1);
        const glm::vec3 offset = ship.transform().localPosition() - glm::vec3(1.0f, 2.0f, 3.0f);
        // The strength of an axis is the furthest the object may go along it, and fading can only
        // make the offset smaller.
        EXPECT_LE(std::abs(offset.x), 1.0f);
        EXPECT_LE(std::abs(offset.z), 2.0f);
    }
    shake.customStep(0.1);
    // The end is compared exactly. Even a tiny rest of the offset would make an object drift when
    // it is shaken many times.
    EXPECT_EQ(ship.transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenTest, TypingRevealsCharactersAndKeepsRichText) {
    auto& text = ship.addComponent<engine::Text>();
    // Four characters are visible and the tags do not count, so each takes a quarter of a second.
    // Half of the time shows two of them with the closing tag in place. The characters take
    // several bytes each in UTF-8, so counting bytes would cut one apart.
    Tween typing = tweens.typeText(text, "<b>你好</b>世界", 1.0).setEase(Ease::Linear);
    typing.customStep(0.5);
    EXPECT_EQ(text.text, "<b>你好</b>");
    typing.customStep(0.25);
    EXPECT_EQ(text.text, "<b>你好</b>世");
    typing.customStep(0.25);
    EXPECT_EQ(text.text, "<b>你好</b>世界");
}

}  // namespace
