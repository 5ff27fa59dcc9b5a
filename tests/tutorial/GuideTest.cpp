/*
 * Checks how the tutorial's steps start, how a started step is remembered across launches, and how
 * closing one passes its action to a callback. GuideScene joins a test engine to a Guide component
 * and can relaunch both, which lets a test tell the first run of a step from a repeated one. A
 * test starts a step with StartGuideNew, ends it with CloseGuide, and then reads the guide's
 * public state and the engine's preferences.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "state/PlayerDataManager.h"
#include "support/PlanetTables.h"
#include "tutorial/Guide.h"

namespace {

using testing_support::TestEngine;

struct GuideScene {
    TestEngine t;
    // Each Start sets this anew, so read it through the scene after Restart rather than from a
    // copy taken earlier.
    Guide* guide = nullptr;

    GuideScene() { Start(); }
    // The game's managers and the tutorial, as after a launch.
    void Start() {
        testing_support::writePlanetTables(t);
        testing_support::startPlanetStartup(t);
        guide = &t.engine().createObject("Guide").addComponent<Guide>();
    }
    void Restart() {
        t.restart();
        Start();
    }
};

TEST(Guide, EachStepRunsOncePerInstallation) {
    struct Case {
        int step;
        const char* preference;
    };
    for (const Case& c : {Case{1, "GuideStep1"}, Case{2, "ClickAirship"}, Case{1016, "TransporterGuide"}}) {
        SCOPED_TRACE(c.step);
        GuideScene s;
        std::vector<int> calls;
        s.guide->StartGuideNew(c.step, nullptr, [&](int step) { calls.push_back(step); });
        EXPECT_EQ(s.guide->stepNum, c.step);
        EXPECT_EQ(s.t.engine().prefs().getString(c.preference), "1");

        // The first run was left open, so no callback has come yet. The preference outlives the
        // restart: the repeated start sets stepNum but no sub-step, and its close has nothing to
        // hand over.
        s.Restart();
        s.guide->StartGuideNew(c.step, nullptr, [&](int step) { calls.push_back(step); });
        EXPECT_EQ(s.guide->stepNum, c.step) << "a step that ran before is still the step last started";
        EXPECT_EQ(s.guide->stepAirshpComming, 0);
        EXPECT_EQ(s.guide->stepTransportComming, 0);
        s.guide->CloseGuide();
        EXPECT_TRUE(calls.empty());
    }
}

TEST(Guide, AnOldVersionPlayerGetsNoStep) {
    GuideScene s;
    PlayerDataManager::_instance->isOldVersionPlayer = true;
    s.guide->StartGuideNew(2, nullptr, nullptr);
    EXPECT_EQ(s.guide->stepNum, 0);
    EXPECT_FALSE(s.t.engine().prefs().hasKey("ClickAirship"));
}

TEST(Guide, ClosingAStepHandsItsGuidedActionToTheCallback) {
    struct Case {
        int step;
        std::vector<int> calls;
        int airshipSubStep;    // after the close
        int transportSubStep;  // after the close: the dropped chest goes on from 2
        bool buttons;          // the click lock is lifted: the transport's step lifts it
    };
    for (const Case& c :
         {Case{1, {}, 0, 0, false}, Case{2, {2}, 0, 0, false}, Case{1016, {1016}, 0, 2, true}}) {
        SCOPED_TRACE(c.step);
        GuideScene s;
        // Locks the buttons first, so a true allBtnEnable after the close can only come from the
        // step.
        s.guide->SetAllButtonFalse();
        std::vector<int> calls;
        s.guide->StartGuideNew(c.step, nullptr, [&](int step) { calls.push_back(step); });
        s.guide->CloseGuide();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(s.guide->stepAirshpComming, c.airshipSubStep);
        EXPECT_EQ(s.guide->stepTransportComming, c.transportSubStep);
        EXPECT_EQ(s.guide->allBtnEnable, c.buttons);
    }
}

TEST(Guide, TheGuideShipStepCallsBackOnceAndTheLongPressTipEndsWithItsClose) {
    GuideScene s;
    std::vector<int> calls;
    s.guide->StartGuideNew(2, nullptr, [&](int step) { calls.push_back(step); });
    s.guide->CloseGuide();
    // The second close finds no pending action, so the list still holds a single 2.
    s.guide->CloseGuide();
    EXPECT_EQ(calls, std::vector<int>{2});

    s.guide->StartGuideNew(Guide::kLongPressTipStep, nullptr, nullptr);
    EXPECT_FALSE(s.guide->is_onLong);
    s.guide->CloseGuide();
    EXPECT_TRUE(s.guide->is_onLong);
}

}  // namespace
