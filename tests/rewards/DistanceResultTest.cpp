/*
 * Checks the summary shown after a flight: how kills, hits and the number of ships become a
 * reward, a loss, a total and a grade, and when the gold is paid. SummaryScene puts a
 * DistanceResult under a canvas with an Animator and selects a planet whose Profit is 100, so the
 * expected amounts read as percentages. ShowLayer works out the figures and opens the panel; the
 * wallet changes when the panel is closed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/PlanentDataMaganer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "rewards/DistanceResult.h"
#include "state/PlayerDataManager.h"
#include "support/PlanetTables.h"
#include "ui/MainWindow_UI.h"

namespace {

using testing_support::TestEngine;

// The flight summary under the main canvas, with planet 1001 (Profit 100) in use.
struct SummaryScene {
    TestEngine t;
    engine::Animator* canvas = nullptr;
    DistanceResult* summary = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button* close = nullptr;

    SummaryScene() {
        using testing_support::planetRow;
        testing_support::writePlanetTables(
            t, testing_support::table({planetRow({{"ID", "1001"}, {"First", "1"}, {"Profit", "100"}})}));
        auto startup = testing_support::startPlanetStartup(t);
        startup.planets.SetUsedPlanetData(1001);
        engine::Engine& e = t.engine();
        engine::GameObject& canvasObject = e.createObject("Canvas");
        canvas = &canvasObject.addComponent<engine::Animator>();
        // The summary's open and close states play on this canvas animator, in layer 13, so
        // MainWindow_UI must hold its handle before ShowLayer is called.
        e.createObject("MainWindow_UI").addComponent<MainWindow_UI>().Canvas_An = canvasObject.handle();
        engine::GameObject& object = e.createObject("DistanceResult", &canvasObject);
        summary = &object.addComponent<DistanceResult>();
        panel = &e.createObject("Panel", &object);
        engine::GameObject& button = e.createObject("CloseBtn", panel);
        close = &button.addComponent<engine::Button>();
        summary->Panel = panel->handle();
        summary->CloseBtn = button.handle();
        panel->setActive(false);
        e.tick(engine::Engine::kHeadlessStep);
    }
    int64_t Gold() const { return PlayerDataManager::_instance->GoldCoin; }
};

TEST(DistanceResult, TheRewardFollowsTheShareOfShipsShotDownLessTheHitsTaken) {
    struct Case {
        const char* name;
        int kills, hits, ships;
        int64_t reward, loss, total;
        int grade;
    };
    // The amounts follow from Profit 100: the reward is 50 plus 50 times kills/ships, and the loss
    // is 50 times hits/ships with the fraction dropped. For 3 kills and 2 hits among 6 ships that
    // gives 75, then 16 from 16.67, and 59 in total. With no ships the reward stays at its base of
    // 50, and a negative total becomes 0, as in 55 less 150.
    const Case cases[] = {
        {"no ships came", 0, 0, 0, 50, 0, 50, 0},
        {"half shot down, a third hit", 3, 2, 6, 75, 16, 59, 1},
        {"grade 1 from 0.4", 4, 0, 10, 70, 0, 70, 1},
        {"grade 2 from 0.7", 7, 0, 10, 85, 0, 85, 2},
        {"grade 3 from 0.9", 9, 1, 10, 95, 5, 90, 3},
        {"more hits than ships never takes gold", 1, 30, 10, 55, 150, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the figures and the animator state of the previous one
        // out of the checks.
        SummaryScene s;
        s.summary->ShowLayer(c.kills, c.hits, c.ships);
        EXPECT_EQ(s.summary->killReward, c.reward);
        EXPECT_EQ(s.summary->injureLoss, c.loss);
        EXPECT_EQ(s.summary->totalReward, c.total);
        EXPECT_EQ(s.summary->grade, c.grade);
        EXPECT_TRUE(s.panel->activeSelf());
        EXPECT_EQ(s.canvas->currentState(13), "ShowDistanceResult");
    }
}

TEST(DistanceResult, ClosingPaysTheTotalOnce) {
    SummaryScene s;
    const int64_t gold = s.Gold();
    s.summary->ShowLayer(3, 2, 6);
    EXPECT_TRUE(s.close->click());
    EXPECT_EQ(s.Gold(), gold + 59);
    EXPECT_FALSE(s.panel->activeSelf());
    EXPECT_EQ(s.canvas->currentState(13), "CloseDistanceResult");
    // Closing is tried twice more, through the button, which no longer accepts a click, and by a
    // direct CloseLayer, because either path could pay the 59 again.
    EXPECT_FALSE(s.close->click());
    s.summary->CloseLayer();
    EXPECT_EQ(s.Gold(), gold + 59);
}

}  // namespace
