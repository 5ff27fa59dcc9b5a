/*
 * Plays the timed conquest of a planet on a simulated clock: the limit runs out, the planet turns
 * immune, rescue craft land, and the hull and shields come back for another try. OverStage starts
 * the timer, ReloadPlanet resumes a saved stage, and a kill or a new set-up has to stop whatever
 * is still running. The tests share two helpers that move the clock, so the times in a test add
 * up: after ExpectFailureAfter the scene stands 0.1 s past the failure, and later waits count from
 * there.
 */
#include <gtest/gtest.h>

#include <functional>

#include "battle/StageScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Log.h"

namespace {

using stage_scene::Event;
using stage_scene::Level;
using stage_scene::StageScene;

// Runs up to `seconds` less a little and checks the conquest has not failed yet, then just past it.
void ExpectFailureAfter(StageScene& s, double seconds) {
    // Counting from the present value lets the helper serve a second or third failure in the same
    // scene.
    const int failures = s.planet->FailedCount;
    s.Run(seconds - 0.1);
    EXPECT_EQ(s.planet->FailedCount, failures) << "failed early";
    EXPECT_FALSE(s.planet->bGod);
    s.Run(0.2);
    EXPECT_EQ(s.planet->FailedCount, failures + 1) << "did not fail";
    EXPECT_TRUE(s.planet->bGod);
}

// The five rescue craft land 5 s after the failure; the hull then refills over 1 s.
void RunRescue(StageScene& s) {
    // The 5 s of landing and 1 s of refill make 6 s; the 0.2 s more, on top of the 0.1 s already
    // past the failure, keeps the checks clear of the exact moment.
    s.Run(6.2);
}

TEST(PlanetConquest, TheTimeLimitGrowsByTheConquerTimeBuffInEveryConquestOfThePlanet) {
    struct Case {
        const char* name;
        std::vector<std::string> passed;
        float limit;
    };
    // The buff adds its share to the row's limit: 60 * (1 + 0.5) = 90. It comes from having passed
    // planet 1009.
    const Case cases[] = {{"no buff", {}, 60}, {"CONQUER_TIME 0.5", {"1009"}, 90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene s({.passed = c.passed});
        s.StartPlanet(1003);
        s.planet->OverStage();
        EXPECT_FLOAT_EQ(s.planet->LastStageTimeMax, c.limit);
        ExpectFailureAfter(s, c.limit);

        RunRescue(s);
        ASSERT_EQ(s.planet->CurStage, Stage_Type::Shield);
        s.planet->OverStage();
        EXPECT_FLOAT_EQ(s.planet->LastStageTimeMax, c.limit);
        s.Run(10);

        // The record is for stage 4 with 20 s already used. It replaces the conquest that has run
        // for 10 s, so the failure is due after the limit less 20: 40 s without the buff, 70 s
        // with it.
        s.planet->ReloadPlanet(1003, StageDataStruct{4, 0, 0, 600, 0, 20});
        EXPECT_FLOAT_EQ(s.planet->LastStageTimeMax, c.limit);
        EXPECT_FLOAT_EQ(s.planet->LastStageTime, 20);
        ExpectFailureAfter(s, c.limit - 20);
    }
}

TEST(PlanetConquest, APlanetWithoutALimitLogsItAndNeverFails) {
    StageScene s;
    s.StartPlanet(1008);
    // The capture has to exist before OverStage, which writes the message. The text says that the
    // conquest stage has no time limit.
    engine::LogCapture log;
    s.planet->OverStage();
    EXPECT_TRUE(log.contains("征服阶段不限时"));
    s.Run(100);
    EXPECT_EQ(s.planet->FailedCount, 0);
    EXPECT_EQ(s.planet->CurStage, Stage_Type::Over);
}

TEST(PlanetConquest, AFailureMakesThePlanetImmuneUntilTheRescueLandingRefillsItToFullShields) {
    StageScene s;
    s.StartPlanet(1003);
    // A hull well below its 600 makes the refill visible, and a lowered layer maximum shows that
    // the rescue restores the full 1000 instead of the last value in use.
    s.planet->Health = 100;
    s.planet->ShieldPointMax = 810;  // as after two broken layers
    s.planet->OverStage();
    EXPECT_FALSE(s.shield->activeSelf());
    EXPECT_TRUE(s.Reported(Event("game1", "stage", "0:2")));
    ExpectFailureAfter(s, 60);
    EXPECT_EQ(s.planet->CurStage, Stage_Type::Over);
    EXPECT_TRUE(s.Reported(Level(1003, "failed")));

    // Counted from the failure, the clock stands at 4.8 s here, at 5.1 s after the next wait and
    // at 6.2 s after the one that follows: before the landing, during the refill and past its end.
    s.Run(4.7);
    EXPECT_FLOAT_EQ(s.planet->Health, 100);  // no landing yet
    s.Run(0.3);
    EXPECT_GT(s.planet->Health, 100);  // all five have landed: the hull is rising
    EXPECT_TRUE(s.planet->bGod);
    EXPECT_FALSE(s.failedWindow->isShow);

    s.Run(1.1);
    EXPECT_FLOAT_EQ(s.planet->Health, 600);
    EXPECT_FALSE(s.planet->bGod);
    EXPECT_EQ(s.planet->CurStage, Stage_Type::Shield);
    EXPECT_EQ(s.planet->ShieldLevel, 2);
    EXPECT_FLOAT_EQ(s.planet->ShieldPointMax, 1000);
    EXPECT_FLOAT_EQ(s.planet->ShieldPoint, 1000);
    EXPECT_FLOAT_EQ(s.planet->shieldStatic, 0.2f);
    EXPECT_TRUE(s.shield->activeSelf());
    EXPECT_FLOAT_EQ(s.planet->LastStageTime, 0);
    EXPECT_TRUE(s.failedWindow->isShow);
    s.Run(5.1);
    EXPECT_FALSE(s.failedWindow->isShow);

    // Landings without a failed conquest refill nothing.
    s.planet->Health = 50;
    // The hull is at 50 and no rescue is pending, so these calls must leave it alone; 2 s would be
    // enough for a whole refill of 1 s.
    for (int rescue = 0; rescue < 3; ++rescue) s.planet->ReFullState(rescue);
    s.Run(2);
    EXPECT_FLOAT_EQ(s.planet->Health, 50);
}

TEST(PlanetConquest, TheRescueCraftLandPlayTheirStatesAndRefillOnceEvenWithACraftLost) {
    StageScene s;
    // The craft gets an animator with the two states it plays, landing and rising, and a solid
    // collider, so the test can see it turned into a trigger.
    s.t.writeAsset("Prefab/AirShip/20011.json", R"({"components": [
  {"kind": "Animator", "states": {"降落": 1, "升起": 1}},
  {"kind": "CapsuleCollider", "radius": 0.5, "height": 2}]})");
    s.StartPlanet(1003);
    s.planet->Health = 100;
    s.planet->OverStage();
    ExpectFailureAfter(s, 60);
    s.Run(0.1);
    // Five craft share this name, so find gives one of them; after its destruction the same search
    // has to find another.
    engine::GameObject* lost = s.engine().find("20011");
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->getComponent<engine::CapsuleCollider>()->isTrigger);
    EXPECT_TRUE(s.player->planetShips.empty());
    // With one craft gone four can still land. The refill must neither wait for the fifth nor be
    // given once for each landing.
    lost->destroy();
    s.Run(0.1);

    engine::GameObject* craft = s.engine().find("20011");
    ASSERT_NE(craft, nullptr);
    const auto* animator = craft->getComponent<engine::Animator>();
    // The clock now stands 4.8 s past the failure: the landing has begun, as the single play
    // shows, but the hull has not moved yet.
    s.Run(4.5);
    EXPECT_FLOAT_EQ(s.planet->Health, 100);
    ASSERT_EQ(animator->plays().size(), 1u);
    EXPECT_EQ(animator->plays()[0].state, "降落");
    s.Run(0.4);
    EXPECT_GT(s.planet->Health, 100);
    EXPECT_EQ(animator->plays().back().state, "升起");
    s.Run(1.2);
    EXPECT_FLOAT_EQ(s.planet->Health, 600);
    EXPECT_EQ(s.planet->CurStage, Stage_Type::Shield);
    EXPECT_EQ(s.planet->FailedCount, 1);

    // The refill came once: a hull hurt after it stays hurt while the craft leave.
    s.planet->Health = 300;
    s.Run(3.5);
    EXPECT_FLOAT_EQ(s.planet->Health, 300);
    EXPECT_EQ(s.engine().find("20011"), nullptr);
}

TEST(PlanetConquest, FailuresAreCountedAndReportedUntilTheKill) {
    StageScene s;
    s.StartPlanet(1003);
    for (int failure = 1; failure <= 2; ++failure) {
        SCOPED_TRACE(failure);
        s.planet->ReadyOverStage();  // the skip-shield button, after the first failure
        s.planet->OverStage();
        ExpectFailureAfter(s, 60);
        EXPECT_EQ(s.planet->FailedCount, failure);
        // The count is kept in the preferences as well as in the planet, and the two must agree
        // after each failure and after the kill.
        EXPECT_EQ(s.engine().prefs().getInt("PlanetFailedCount"), failure);
        EXPECT_TRUE(s.Reported(Event("Failed", "count", "1003;" + std::to_string(failure))));
        RunRescue(s);
    }
    s.planet->OverStage();
    s.planet->Health = 0;
    s.planet->KilledBy(DamageTap, nullptr);
    EXPECT_EQ(s.planet->FailedCount, 0);
    EXPECT_EQ(s.engine().prefs().getInt("PlanetFailedCount"), 0);
    // One second more than the 60 s limit, so a timer that survived the kill would have counted a
    // failure by now.
    s.Run(61);
    EXPECT_EQ(s.planet->FailedCount, 0);  // the kill stopped the timer
}

TEST(PlanetConquest, ARestoreResumesTheSavedStageWithoutPayingForItsShieldsAgain) {
    struct Case {
        const char* name;
        int planet;
        StageDataStruct record;
        Stage_Type stage;
        int layers;
        float layerMax;     // of the current layer
        double failsAfter;  // seconds; 0: no timer
    };
    // The record holds the stage, layers left, strength of the current layer, hull, soldiers and
    // seconds used. With two of five layers broken the maximum is 1000 * 0.9 * 0.9 = 810, where a
    // flat cut of 0.1 a layer would give 800. The soldier record has no conquest time yet, so its
    // timer runs the full 60 s.
    const Case cases[] = {
        {"shields, 1 of 2 broken", 1003, {2, 1, 500, 300, 0, 0}, Stage_Type::Shield, 1, 900, 0},
        // 0.9 of the layer before, as the running fight has it (not 1 - 0.1 per broken layer).
        {"shields, 2 of 5 broken", 1010, {2, 3, 700, 300, 0, 0}, Stage_Type::Shield, 3, 810, 0},
        {"soldiers", 1003, {3, 0, 0, 300, 7, 0}, Stage_Type::Over, 0, 810, 60},
        {"conquest at 20 of 60 s", 1003, {4, 0, 0, 300, 0, 20}, Stage_Type::Over, 0, 810, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene s;
        // Gold is taken before the restore and compared twice, right after it and at the end, so a
        // layer reward paid late would be noticed too.
        const int64_t gold = s.Gold();
        s.planet->ReloadPlanet(c.planet, c.record);
        EXPECT_EQ(s.planet->CurStage, c.stage);
        EXPECT_EQ(s.planet->ShieldLevel, c.layers);
        EXPECT_FLOAT_EQ(s.planet->ShieldPointMax, c.layerMax);
        EXPECT_FLOAT_EQ(s.planet->ShieldPoint, c.record.shieldNum);
        EXPECT_EQ(s.shield->activeSelf(), c.layers > 0);
        EXPECT_FLOAT_EQ(s.planet->Health, 300);
        EXPECT_FLOAT_EQ(s.planet->HealthMax, 600);
        EXPECT_FLOAT_EQ(s.planet->reShieldPoint, c.record.reSoldier);
        EXPECT_FALSE(s.planet->bGod);
        EXPECT_EQ(s.planet->FirstShipState, -1);
        EXPECT_FLOAT_EQ(s.Z(), 40);
        EXPECT_EQ(s.Gold(), gold);
        if (c.failsAfter > 0) {
            ExpectFailureAfter(s, c.failsAfter);
        } else {
            // Longer than the 60 s limit, to show that a restored shield stage has no conquest
            // timer running.
            s.Run(61);
            EXPECT_EQ(s.planet->FailedCount, 0);
        }
        EXPECT_EQ(s.Gold(), gold);
    }
}

TEST(PlanetConquest, SettingUpAgainStopsWhatThePreviousPlanetHadRunning) {
    struct Case {
        const char* name;
        std::function<void(StageScene&)> before;
    };
    const auto conquest = [](double seconds) {
        return [seconds](StageScene& s) {
            s.StartPlanet(1003);
            s.planet->OverStage();
            s.Run(seconds);
        };
    };
    // With a limit of 60 s, 62 s is 2 s into the rescue and 65.5 s is halfway through the refill.
    // Each start leaves a different timer or movement behind.
    const Case cases[] = {
        {"during the conquest timer", conquest(50)},
        {"during the rescue landing", conquest(62)},
        {"during the refill", conquest(65.5)},
        {"during the approach",
         [](StageScene& s) {
             s.StartPlanet(1002);
             s.Run(10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene s;
        c.before(s);
        // Read after the first part, since two of the cases have already failed once; from here on
        // the count must stand still.
        const int failures = s.planet->FailedCount;
        s.StartPlanet(1003);
        s.planet->Health = 50;
        // Long enough for all leftovers to show: the 10 s left of the first timer, or the rest of
        // a landing and its refill, which would lift the hull from 50.
        s.Run(40);
        EXPECT_EQ(s.planet->FailedCount, failures);
        EXPECT_EQ(s.planet->CurStage, Stage_Type::Shield);
        EXPECT_FALSE(s.planet->bGod);
        EXPECT_FLOAT_EQ(s.planet->Health, 50);
        EXPECT_FLOAT_EQ(s.Z(), 40);
        EXPECT_FALSE(s.summary->isShowing);
        EXPECT_FALSE(s.failedWindow->isShow);
    }
}

}  // namespace
