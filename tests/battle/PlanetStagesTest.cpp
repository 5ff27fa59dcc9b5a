/*
 * Walks a planet through its stages, from the approach through the shields to the conquest, and
 * checks what each change leaves behind. Every case builds a fresh StageScene, picks a planet row
 * by number with StartPlanet, moves simulated time with Run, and then reads the planet's state,
 * the flight summary, the gold or the reported events. The approach hands over to the shields
 * through the summary: arrival opens it, and closing it pays the reward and moves the stage on.
 * Run calls within a test add up, so each expectation belongs to the total time reached by then.
 */
#include <gtest/gtest.h>

#include "battle/PlanetShip.h"
#include "battle/StageScene.h"
#include "engine/core/Log.h"

namespace {

using stage_scene::Event;
using stage_scene::Level;
using stage_scene::StageScene;

TEST(PlanetStages, SetUpFliesThePlanetInOnlyWhenItHasAnApproach) {
    struct Case {
        const char* name;
        int planet;
        Stage_Type stage;
        float z;
        bool shieldShown;
        int layers;
    };
    // z 280 is where an approach starts and 40 is the resting place. A planet with no usable layer
    // has its shield hidden and goes straight to Over, which is why 1004 and 1006 expect the same
    // values.
    const Case cases[] = {
        {"the first planet never flies in", 1001, Stage_Type::Shield, 40, true, 2},
        {"no flight time", 1003, Stage_Type::Shield, 40, true, 2},
        {"no flight time and no layers", 1004, Stage_Type::Over, 40, false, 0},
        {"a negative flight time counts as none", 1007, Stage_Type::Shield, 40, true, 1},
        {"layers without strength count as broken", 1006, Stage_Type::Over, 40, false, 0},
        {"an approach", 1002, Stage_Type::Distance, 280, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene s;
        s.StartPlanet(c.planet);
        const bool approaching = c.stage == Stage_Type::Distance;
        EXPECT_EQ(s.planet->CurStage, c.stage);
        EXPECT_EQ(s.planet->bGod, approaching);
        EXPECT_FLOAT_EQ(s.Z(), c.z);
        EXPECT_EQ(s.shield->activeSelf(), c.shieldShown);
        EXPECT_EQ(s.planet->ShieldLevel, c.layers);
        EXPECT_FLOAT_EQ(s.planet->Health, 600);
        EXPECT_TRUE(s.Reported(Level(c.planet, "start")));
        // Expected of each planet that skips the approach, including 1004 and 1006, which start in
        // Over and have no shields to show.
        EXPECT_EQ(s.Reported(Event("game1", "stage", "0:1")), !approaching);
        if (approaching) continue;
        // Entering the conquest from the set-up starts no time limit.
        s.Run(61);
        EXPECT_EQ(s.planet->CurStage, c.stage);
        // 61 s outlasts the 60 s conquest limit, so a timer started by the set-up would have
        // raised FailedCount to 1 by now.
        EXPECT_EQ(s.planet->FailedCount, 0);
        EXPECT_FALSE(s.planet->bGod);
    }
}

TEST(PlanetStages, AnUnknownPlanetIsLoggedAndStartsNothing) {
    StageScene s;
    s.StartPlanet(1003);
    engine::LogCapture log;
    s.planet->InitPlanet(4242, 0);
    s.planet->ReloadPlanet(4242, StageDataStruct{4, 0, 0, 10, 0, 20});
    EXPECT_TRUE(log.contains("InitPlanet: no planet 4242"));
    EXPECT_TRUE(log.contains("ReloadPlanet: no planet 4242"));
    EXPECT_EQ(s.planet->data->ID, 1003);
    EXPECT_EQ(s.planet->CurStage, Stage_Type::Shield);
    EXPECT_FALSE(s.Reported(Level(4242, "start")));
}

TEST(PlanetStages, TheApproachEndsInTheFlightSummaryWhoseCloseStartsTheShieldStage) {
    StageScene s;
    // The summary is computed from these three numbers. Health counts hits upward, so 2 is a cost
    // here and not the life that is left.
    s.player->DestroyPlanes = 3;
    s.player->Health = 2;  // hits taken
    s.player->FirstStageAllPlanes = 6;
    s.StartPlanet(1002);

    s.Run(12.5);
    EXPECT_NEAR(s.Z(), 170, 0.5);  // 280 to 60 in 25 s, linearly
    // Measured to the resting place at 40 and not to the 60 where the flight ends: 170 - 40 = 130.
    EXPECT_NEAR(s.planet->curDistance, 130, 0.5);
    EXPECT_TRUE(s.approachEffect->activeSelf());
    EXPECT_FALSE(s.summary->isShowing);

    s.Run(12.6);
    EXPECT_TRUE(s.summary->isShowing);
    EXPECT_FALSE(s.approachEffect->activeSelf());
    EXPECT_EQ(s.summary->killReward, 75);  // floor(3/6 x 100 x 0.5 + 50)
    EXPECT_EQ(s.summary->injureLoss, 16);  // floor(2/6 x 100 x 0.5)
    EXPECT_EQ(s.summary->totalReward, 59);
    // Arrival alone does not change the stage: the planet keeps Distance and bGod until the
    // summary is closed.
    EXPECT_EQ(s.planet->CurStage, Stage_Type::Distance);
    EXPECT_TRUE(s.planet->bGod);

    // The planet settles at 40 whether or not the summary is closed.
    s.Run(5.1);
    EXPECT_FLOAT_EQ(s.Z(), 40);
    EXPECT_FLOAT_EQ(s.planet->curDistance, 0);
    EXPECT_EQ(s.planet->CurStage, Stage_Type::Distance);

    const int64_t gold = s.Gold();
    EXPECT_TRUE(s.summaryClose->click());
    EXPECT_EQ(s.Gold(), gold + 59);
    EXPECT_EQ(s.planet->CurStage, Stage_Type::Shield);
    EXPECT_FALSE(s.planet->bGod);
    EXPECT_TRUE(s.Reported(Event("game1", "stage", "0:1")));
    // The closed summary neither pays again nor ends another stage.
    s.summary->CloseLayer();
    EXPECT_EQ(s.Gold(), gold + 59);
}

TEST(PlanetStages, WavesStopFiveSecondsBeforeArrival) {
    struct Case {
        const char* name;
        int planet;
        double stillRunning;  // seconds into the approach; 0: stopped on the first frame
    };
    const Case cases[] = {{"a 25 s approach", 1002, 19.9}, {"an approach of 5 s or less", 1005, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene s;
        s.StartPlanet(c.planet);
        // 0 while the waves run, -1 once they are stopped.
        EXPECT_EQ(s.planet->FirstShipState, 0);
        if (c.stillRunning > 0) {
            s.Run(c.stillRunning);
            EXPECT_EQ(s.planet->FirstShipState, 0);
            // Moves from 19.9 to 20.1 s, across the stop at 25 - 5 = 20 s.
            s.Run(0.2);
        } else {
            s.Run(engine::Engine::kHeadlessStep);
        }
        EXPECT_EQ(s.planet->FirstShipState, -1);
        EXPECT_EQ(s.planet->CurStage, Stage_Type::Distance);
    }
}

TEST(PlanetStages, ThePreviousPlanetLeavesTheViewBeforeTheApproachBegins) {
    StageScene s;
    s.StartPlanet(1002, 1001);
    engine::GameObject* previous = s.planetObject->findChild("1001");
    ASSERT_NE(previous, nullptr);
    EXPECT_FLOAT_EQ(previous->transform().position().z, 40);

    s.Run(4.5);
    EXPECT_FALSE(s.approachEffect->activeSelf());
    s.Run(0.2);  // 2.6 s into its fall
    EXPECT_TRUE(s.approachEffect->activeSelf());
    // The effect comes on before the new planet moves: at 4.7 s it still stands at its start, and
    // by 5.1 s the old one is gone and the flight has begun.
    EXPECT_FLOAT_EQ(s.Z(), 280);
    s.Run(0.4);
    EXPECT_EQ(s.planetObject->findChild("1001"), nullptr);
    EXPECT_EQ(s.planet->LastPlanetID, 0);
    EXPECT_LT(s.Z(), 280);
}

TEST(PlanetStages, TheGuideShipHoldsTheApproachUntilItsTutorialStepIsDone) {
    struct Case {
        const char* name;
        bool guideShipModel;
        const char* clickAirship;  // the preference before the approach
        bool comes;
    };
    const Case cases[] = {
        {"the second planet of a new player", true, "", true},
        {"the step has run before", true, "1", false},
        {"no guide ship model", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The passed step is the same in all three cases, so the model and the ClickAirship
        // preference decide whether the ship comes.
        StageScene s({.passed = {"1008"}, .guideShipModel = c.guideShipModel});
        s.engine().prefs().setString("ClickAirship", c.clickAirship);
        s.StartPlanet(1002);
        s.Run(0.1);
        auto* ship = engine::componentOf<PlanetShip>(s.planet->GuidePlane);
        ASSERT_EQ(ship != nullptr, c.comes);
        s.Run(2.0);
        // Sampled at 2.1 s and compared 1 s later: an unchanged z means that the approach is held.
        const float z = s.Z();
        s.Run(1.0);
        if (!c.comes) {
            EXPECT_LT(s.Z(), z);  // the approach never waits
            continue;
        }
        EXPECT_FLOAT_EQ(s.Z(), z);
        EXPECT_EQ(s.guide->stepNum, 2);
        // Already written while the step is still open; as the second case shows, this value keeps
        // the ship from coming again.
        EXPECT_EQ(s.engine().prefs().getString("ClickAirship"), "1");
        EXPECT_FALSE(ship->bKill);  // it can die 1 s into the step
        s.guide->CloseGuide();      // the player fired at it
        s.Run(0.5);
        EXPECT_LT(s.Z(), z);
    }
}

TEST(PlanetStages, StageCallsThatDoNotFitTheStageAreIgnored) {
    struct Case {
        const char* name;
        int planet;
        int failures;
        bool skip;  // ReadyOverStage; else OverStage
        Stage_Type after;
        bool timed;  // a 60 s conquest timer runs
    };
    const Case cases[] = {
        {"the conquest cannot begin during the approach", 1002, 0, false, Stage_Type::Distance, false},
        {"the shields cannot be skipped before a failure", 1003, 0, true, Stage_Type::Shield, false},
        {"the shields can be skipped after a failure", 1003, 1, true, Stage_Type::Over, true},
        {"a conquest without a limit gets none from a second call", 1004, 0, false, Stage_Type::Over, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene s;
        s.StartPlanet(c.planet);
        s.planet->FailedCount = c.failures;
        if (c.skip)
            s.planet->ReadyOverStage();
        else
            s.planet->OverStage();
        EXPECT_EQ(s.planet->CurStage, c.after);
        s.Run(61);
        // A running 60 s timer has expired once within 61 s, so the case that skips the shields
        // goes from 1 to 2. The 1004 case stays at 0, because its extra OverStage call must not
        // add a limit.
        EXPECT_EQ(s.planet->FailedCount, c.failures + (c.timed ? 1 : 0));
    }
}

}  // namespace
