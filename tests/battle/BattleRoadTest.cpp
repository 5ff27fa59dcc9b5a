#include <gtest/gtest.h>

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "battle/BattleGame.h"
#include "state/PlayerDataManager.h"

namespace {

using battle_game::BattleGame;
using testing_support::planetRow;

// 1001: three layers of 30 (30, 27, 24.3), a hull of 60 and 10 s to conquer it, 5 gold a layer.
// The title rank gives taps 10 damage (beam hits 20) and a layer 2 gold more: 7 a layer.
constexpr float kTap = 10;
constexpr int64_t kLayerGold = 7;

const std::string kBuffRows = R"(
<row ID="101001" Type="4" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="2" Number="10"/>
<row ID="105001" Type="4" Function_type="1" Function="5" Duration="0" Chance="0" Number_type="2" Number="2"/>
)";

class BattleRoad : public ::testing::Test {
protected:
    BattleRoad() {
        testing_support::writePlanetTables(
            game.test,
            testing_support::table({planetRow({{"ID", "1001"},
                                               {"First", "1"},
                                               {"NextIDs", "1002"},
                                               {"HP", "60"},
                                               {"Shield", "30"},
                                               {"ShieldLevel", "3"},
                                               {"ShieldProfit", "5"},
                                               {"LastStageTimeMax", "10"}}),
                                    planetRow({{"ID", "1002"}, {"HP", "100"}})}),
            "<root/>", kBuffRows);
        game.test.writeAsset("Xml/文本表.xml",
                             R"(<Root><PlanetInfo><row ID="miss" Chinese="免疫" English="MISS"/></PlanetInfo>
<Lost><row ID="string_1" Chinese="再试一次" English="Try again"/></Lost></Root>)");
        game.test.writeAsset("Xml/Tyrrak表.xml",
                             R"(<root><row ID="1" Level="0" Gold="0" Project_1="0"/></root>)");
        game.test.writeAsset("Xml/Tyrrak选项表.xml", R"(<root>
<row ID="1001" Content="101001" Gold="0" dps="10"/>
<row ID="1005" Content="105001" Gold="0" dps="0"/></root>)");
        // The shipped models and effects: the planet, its inhabitants, the lasers.
        std::filesystem::copy(testing_support::shippedAssets() / "Prefab", game.test.assetsDir() / "Prefab",
                              std::filesystem::copy_options::recursive);
        game.start();
    }

    glm::vec2 centre() { return game.engine().screenSize() * 0.5f; }
    // One tap at the centre of the screen: a press and, a frame later, its release.
    void tap() {
        game.engine().input().press(centre().x, centre().y);
        game.frame();
        game.engine().input().release(centre().x, centre().y);
        game.frame();
    }
    int64_t gold() { return PlayerDataManager::_instance->GoldCoin; }

    BattleGame game;
};

TEST_F(BattleRoad, TapsBreakEachLayerOncePayingItsGoldThenTheHullFallsAndThePlanetIsConqueredOnce) {
    PlanetView& planet = game.planet();
    ASSERT_EQ(planet.CurStage, Stage_Type::Shield);
    struct Step {
        int tap;
        int layersLeft;
        float shieldLeft;
        float hull;
        int64_t goldGained;
    };
    const std::vector<Step> expected = {
        {1, 3, 20, 60, 0},
        {2, 3, 10, 60, 0},
        {3, 2, 27, 60, kLayerGold},  // the surplus of no hit carries over
        {4, 2, 17, 60, 0},
        {5, 2, 7, 60, 0},
        {6, 1, 24.3f, 60, kLayerGold},
        {7, 1, 14.3f, 60, 0},
        {8, 1, 4.3f, 60, 0},
        {9, 0, 0, 60, kLayerGold},  // the last layer leaves the hull bare
        {10, 0, 0, 50, 0},
        {14, 0, 0, 10, 0},
        {15, 0, 0, 0, 0},
    };
    int done = 0;
    for (const Step& step : expected) {
        int64_t before = gold();
        for (; done < step.tap; ++done) {
            before = gold();
            tap();
        }
        SCOPED_TRACE("tap " + std::to_string(step.tap));
        EXPECT_EQ(planet.ShieldLevel, step.layersLeft);
        EXPECT_NEAR(planet.ShieldPoint, step.shieldLeft, 1e-3f);
        EXPECT_FLOAT_EQ(planet.Health, step.hull);
        EXPECT_EQ(gold() - before, step.goldGained);
    }
    EXPECT_EQ(planet.CurStage, Stage_Type::Over);
    const auto& passed = LoadPassedPlanetRecord::_instance->passedPlanetList;
    EXPECT_EQ(passed, std::vector<std::string>{"1001"});

    // Hits on the conquered planet change nothing and report nothing again.
    const int64_t after = gold();
    tap();
    game.run(2.0);
    EXPECT_EQ(passed, std::vector<std::string>{"1001"});
    EXPECT_EQ(gold(), after);
    EXPECT_EQ(game.planetInUse(), 1002);
}

TEST_F(BattleRoad, ATimedOutConquestRefillsThePlanetAndAHeldPressBeamsFromTheFirstLayerAgain) {
    PlanetView& planet = game.planet();
    for (int i = 0; i < 9; ++i) tap();
    ASSERT_EQ(planet.CurStage, Stage_Type::Over);
    ASSERT_FALSE(planet.bGod);

    game.run(10.0);  // the conquest time runs out with no more taps
    EXPECT_TRUE(planet.bGod);
    EXPECT_EQ(planet.FailedCount, 1);
    tap();  // immune: "miss"
    EXPECT_FLOAT_EQ(planet.Health, 60);

    game.run(7.0);  // the rescue lands and the planet refills
    EXPECT_EQ(planet.CurStage, Stage_Type::Shield);
    EXPECT_FALSE(planet.bGod);
    EXPECT_EQ(planet.ShieldLevel, 3);
    EXPECT_FLOAT_EQ(planet.ShieldPoint, 30);
    EXPECT_FLOAT_EQ(planet.Health, 60);

    // Held: the tap at the press, the gauge from 0.5 s, the beam from 2.5 s hitting 20 every 0.2 s.
    game.engine().input().press(centre().x, centre().y);
    const double pressedAt = game.engine().time();
    std::vector<double> layerBreaks;
    double killedAt = -1;
    int layers = planet.ShieldLevel;
    while (game.engine().time() - pressedAt < 10.0) {
        game.frame();
        const double held = game.engine().time() - pressedAt;
        if (planet.ShieldLevel < layers) layerBreaks.push_back(held);
        layers = planet.ShieldLevel;
        if (planet.Health == 0 && killedAt < 0) killedAt = held;
        if (held < 2.49) {
            EXPECT_FLOAT_EQ(planet.ShieldPoint, 30 - kTap) << held;
        }
    }
    game.engine().input().release(centre().x, centre().y);
    game.frame();
    // The tap took 10 of the first layer; the beam needs one hit for its rest, two for each other layer
    // and three for the hull.
    ASSERT_EQ(layerBreaks.size(), 3u);
    EXPECT_NEAR(layerBreaks[0], 2.5, 0.05);
    EXPECT_NEAR(layerBreaks[1], 2.9, 0.05);
    EXPECT_NEAR(layerBreaks[2], 3.3, 0.05);
    EXPECT_NEAR(killedAt, 3.9, 0.05);
    EXPECT_EQ(LoadPassedPlanetRecord::_instance->passedPlanetList, std::vector<std::string>{"1001"});
    EXPECT_EQ(planet.FailedCount, 0);
}

TEST_F(BattleRoad, ARestartContinuesTheSavedFightAtItsLayerPointsAndHull) {
    for (int i = 0; i < 4; ++i) tap();
    game.run(1.1);  // an autosave
    ASSERT_EQ(game.planet().ShieldLevel, 2);
    game.test.restart();
    game.start();
    PlanetView& planet = game.planet();
    EXPECT_EQ(planet.CurStage, Stage_Type::Shield);
    EXPECT_EQ(planet.ShieldLevel, 2);
    EXPECT_FLOAT_EQ(planet.ShieldPoint, 17);
    EXPECT_FLOAT_EQ(planet.Health, 60);
    const int64_t before = gold();
    tap();
    tap();
    EXPECT_EQ(planet.ShieldLevel, 1) << "the restored layer breaks where it was left";
    EXPECT_EQ(gold() - before, kLayerGold);
}

TEST_F(BattleRoad, ARestartJustAfterAVictoryStartsTheNextPlanetAfresh) {
    for (int i = 0; i < 15; ++i) tap();
    ASSERT_EQ(game.planet().Health, 0);
    game.run(0.5);
    game.test.restart();
    game.start();
    EXPECT_EQ(game.planetInUse(), 1002);
    EXPECT_EQ(game.planet().data->ID, 1002);
    EXPECT_FLOAT_EQ(game.planet().Health, 100);
    tap();
    EXPECT_FLOAT_EQ(game.planet().Health, 100 - kTap);
}

}  // namespace
