/*
 * Plays timed presses into a simulated battle and checks how the length of a hold picks between a
 * tap shot, a charging gauge and a continuous beam. The press fires the tap shot, the gauge
 * appears at 0.5 s and fills until 2.5 s, then the beam fires for 6 s while the gauge drains. Hits
 * recorded on the planet are told apart by causer: eflaser2 for the tap, eflaser1 for the beam.
 * Time advances only through the engine's ticks, so the expected counts follow from the frame
 * step.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/ClickLaser.h"
#include "battle/ContinuousClick.h"
#include "battle/LaserBattle.h"
#include "battle/Player.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/input/InputTimeline.h"
#include "engine/core/Log.h"
#include "ui/MusicManager.h"

namespace {

using testing_support::LaserBattle;

constexpr glm::vec2 kCentre{540, 960};  // the planet is under the middle of the screen

// Counts how often the gauge's animator was told to play a state, not whether it is playing now.
// It reads through b.gauge, so it needs a battle that has one.
int Plays(const LaserBattle& b, const char* state) {
    int count = 0;
    for (const auto& play : b.gauge->TouchAnim->plays()) count += play.state == state;
    return count;
}

TEST(LongPress, TheHoldDecidesBetweenATapTheGaugeAndTheBeam) {
    struct Case {
        const char* name;
        double release;
        int beamHits;
        bool gaugeShown;
        bool loopSoundPlayed;
    };
    // The beam hits every 0.2 s from 2.5 s on: a release at 2.6 s leaves room for one hit, and the
    // full 6 s gives 6 / 0.2 = 30.
    const Case cases[] = {
        {"a short tap fires only the tap shot", 0.3, 0, false, false},
        {"a release while charging ends the gauge before any beam", 2.0, 0, true, false},
        // The beam has fired from 2.5 s; the loop sound would have joined at 2.8 s.
        {"a release just after the charge leaves no loop sound", 2.6, 1, true, false},
        {"a full hold fires the beam for 6 s and stops it while still held", 10.0, 30, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaserBattle b;
        b.engine().input().play(engine::InputTimeline().press(0, kCentre).release(c.release, kCentre));
        bool gaugeSeen = false;
        // Runs a second past the release, so that whatever the release should end has had time to
        // end.
        while (b.engine().time() < c.release + 1.0) {
            b.engine().tick(LaserBattle::kStep);
            // Sampled in every frame, because the flag is down again by the end and a single look
            // afterwards would miss that the gauge was ever shown.
            gaugeSeen |= b.player->bActiveChanganUI;
        }
        // The tap shot comes with the press itself, so even a full hold has exactly one.
        EXPECT_EQ(b.HitsBy("eflaser2"), 1);
        EXPECT_EQ(b.HitsBy("eflaser1"), c.beamHits);
        EXPECT_EQ(gaugeSeen, c.gaugeShown);
        EXPECT_EQ(Plays(b, "TouchBegin"), c.gaugeShown ? 1 : 0);
        EXPECT_EQ(Plays(b, "TouchEnd"), c.gaugeShown ? 1 : 0);
        EXPECT_EQ(b.TimesPlayed(LaserBattle::kBeamLoopSound), c.loopSoundPlayed ? 1 : 0);
        // Whatever the hold, nothing is left charging, draining or playing.
        EXPECT_FALSE(b.player->bActiveChanganUI);
        // The beam object may not exist if the hold never reached firing, hence the null check
        // first.
        EXPECT_FALSE(b.player->changanLaser && b.player->changanLaser->bActiveSelf());
        EXPECT_FALSE(b.gaugeObject->activeSelf());
        EXPECT_FALSE(b.spark->activeSelf());
        EXPECT_EQ(b.PlayingNow(LaserBattle::kBeamLoopSound), 0);
        EXPECT_EQ(b.PlayingNow(LaserBattle::kChargeSound), 0);
    }
}

TEST(LongPress, AFullHoldChargesFiresAndDrainsOnTime) {
    LaserBattle b;
    // Never released in this test: everything that stops below stops by its own timing.
    b.engine().input().press(kCentre.x, kCentre.y);
    const double pressed = b.engine().time() + LaserBattle::kStep;  // delivered in the next frame
    // Runs the frames until `t` seconds of the hold have passed.
    const auto at = [&](double t) {
        while (b.engine().time() < pressed + t - 1e-9) b.engine().tick(LaserBattle::kStep);
    };
    at(0.45);
    EXPECT_FALSE(b.player->bActiveChanganUI);
    at(0.55);
    EXPECT_TRUE(b.player->bActiveChanganUI);
    EXPECT_TRUE(b.gaugeObject->activeSelf());
    EXPECT_EQ(b.PlayingNow(LaserBattle::kChargeSound), 1);
    at(1.5);
    // Charging runs from 0.5 s to 2.5 s, so 1.5 s is halfway: (1.5 - 0.5) / 2 = 0.5.
    EXPECT_NEAR(b.gauge->Progressbar->fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(b.spark->activeSelf());
    // Chosen between the start of the beam at 2.5 s and the loop sound at 2.8 s, so the beam must
    // be on while the sound has not been played yet.
    at(2.7);
    EXPECT_TRUE(b.spark->activeSelf());
    ASSERT_NE(b.player->changanLaser, nullptr);
    EXPECT_TRUE(b.player->changanLaser->bActiveSelf());
    EXPECT_EQ(b.TimesPlayed(LaserBattle::kBeamLoopSound), 0);
    at(2.9);
    EXPECT_EQ(b.PlayingNow(LaserBattle::kBeamLoopSound), 1);
    at(5.5);
    // Half again, but on the way down: 3 s of the 6 s of firing are over.
    EXPECT_NEAR(b.gauge->Progressbar->fillAmount(), 0.5f, 0.02f);
    // 8.45 and 8.6 lie on either side of the beam's end at 2.5 + 6 = 8.5 s.
    at(8.45);
    EXPECT_TRUE(b.player->changanLaser->bActiveSelf());
    at(8.6);
    EXPECT_FALSE(b.player->changanLaser->bActiveSelf());
    // The hold counts as finished although the finger is still down; otherwise the beam could
    // charge again without a new press.
    EXPECT_FALSE(b.player->bChanganDown);
    EXPECT_EQ(b.PlayingNow(LaserBattle::kBeamLoopSound), 0);

    // 30 beam hits, 0.2 s apart, the first on the first frame of firing.
    std::vector<double> times;
    for (const auto& hit : b.planet->hits)
        if (hit.causer == "eflaser1") times.push_back(hit.time - pressed);
    // Must stop the test on failure, since front() and back() below need a filled list.
    ASSERT_EQ(times.size(), 30u);
    EXPECT_NEAR(times.front(), 2.5, 0.05);
    // The thirtieth hit comes 29 intervals after the first: 2.5 + 29 x 0.2 = 8.3.
    EXPECT_NEAR(times.back(), 8.3, 0.05);
    // Much tighter than the bounds above: the start may be a few frames off, but the spacing may
    // not drift.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.2, 0.001);
}

TEST(LongPress, OnlyTheShieldAndHullStagesChargeTheBeam) {
    struct Case {
        Stage_Type stage;
        bool beam;
    };
    for (const Case& c :
         {Case{Stage_Type::Null, false}, Case{Stage_Type::Distance, false}, Case{Stage_Type::Shield, true},
          Case{Stage_Type::Soldier, false}, Case{Stage_Type::Over, true}}) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        LaserBattle b({.stage = c.stage});
        // Four seconds is well past the 2.5 s charge, so a stage that allows the beam is bound to
        // show hits, and one that does not has had every chance to.
        b.engine().input().play(engine::InputTimeline().press(0, kCentre).release(4, kCentre));
        b.engine().runFor(4.5);
        EXPECT_EQ(b.HitsBy("eflaser2"), 1);  // the tap fires in every stage
        EXPECT_EQ(Plays(b, "TouchBegin") > 0, c.beam);
        EXPECT_EQ(b.HitsBy("eflaser1") > 0, c.beam);
    }
}

TEST(LongPress, APressRightAfterALongHoldIsANewTap) {
    LaserBattle b;
    b.engine().input().play(engine::InputTimeline()
                                .press(0, kCentre)
                                .release(1, kCentre)
                                .press(1, kCentre)  // the same frame as the release
                                .release(1.1, kCentre));
    b.engine().runFor(1.5);
    // One tap for each press. If the release and the press in the same frame cancelled out, the
    // second would pass for more of the first hold and the count would stay at 1.
    EXPECT_EQ(b.HitsBy("eflaser2"), 2);
}

TEST(LongPress, WithoutAGaugeTheBeamStillFiresAndEveryGaugeFrameSaysSo) {
    LaserBattle b({.gauge = false});
    engine::LogCapture log;
    b.engine().input().press(kCentre.x, kCentre.y);
    b.engine().runFor(3.0);  // 180 frames held
    b.engine().input().release(kCentre.x, kCentre.y);
    b.engine().runFor(0.5);
    // The gauge would be up from 0.5 s, which is 30 frames, so 180 - 30 = 150 messages, one a
    // frame through both charging and firing.
    EXPECT_EQ(log.count("===========ContinuousClick=====none"), 150);  // frames 30 to 179
    // Hits at 2.5, 2.7 and 2.9 s; the release comes before the fourth at 3.1 s.
    EXPECT_EQ(b.HitsBy("eflaser1"), 3);
}

TEST(LongPress, EndingTheGaugeStopsOnlyItsOwnSounds) {
    LaserBattle b;
    b.test.writeAsset("Sound/engine.wav", "RIFF");
    b.engine().input().play(engine::InputTimeline().press(0, kCentre).release(2, kCentre));
    b.engine().runFor(1.7);  // the 1 s charge sound is over; its source is free again
    EXPECT_EQ(b.PlayingNow(LaserBattle::kChargeSound), 0);
    // Started before the release at 2 s and long enough to outlast it. It may get the very source
    // the charge sound used, so stopping by a remembered source instead of by sound would cut it
    // off.
    b.music->PlaySoundByTime("Sound/engine", 5);
    EXPECT_EQ(b.PlayingNow("Sound/engine"), 1);
    b.engine().runFor(0.5);
    EXPECT_FALSE(b.player->bActiveChanganUI);
    EXPECT_EQ(b.PlayingNow("Sound/engine"), 1);
}

TEST(LongPress, TheGaugeFollowsTheFingerWhileShown) {
    LaserBattle b;
    engine::GameObject* rect = b.gauge->Parent.get();
    // Starts from zero so that the steps can be worked out: each shown frame covers 0.8 of the
    // distance left to the finger.
    rect->transform().setPosition({0, 0, 0});
    b.engine().input().play(engine::InputTimeline().press(0, {100, 200}).release(3, {100, 200}));
    b.engine().runFor(0.5);
    EXPECT_EQ(rect->transform().position(), glm::vec3(0, 0, 0));  // hidden until 0.5 s
    b.engine().runFor(LaserBattle::kStep * 2);
    EXPECT_NEAR(rect->transform().position().x, 96.0f, 0.01f);  // 80, then 80 + 20 x 0.8
    // By the same steps as x: 200 x 0.8 = 160, then 160 + 40 x 0.8 = 192.
    EXPECT_NEAR(rect->transform().position().y, 192.0f, 0.01f);
}

}  // namespace
