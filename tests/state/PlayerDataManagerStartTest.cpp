/*
 * Checks what a start restores from the stored preferences and what it sets in motion. The tests
 * play a first run or write preferences directly, then start the game and look at the hub, the
 * planets, the log or the analytics file. A value meant for a start has to be stored before
 * start(), where the hub picks it up; restartAt keeps the data folder, so what the first run saved
 * is still there. Timed tests step past the delayed level report and the main scene load.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "state/PlayerDataGame.h"

namespace {

using player_data::kMorning;
using player_data::PlayerGame;
using player_data::TextOf;

// Returns the whole file, or nothing while none has been written, so comparing it with one line
// also proves that no second line was added.
std::optional<std::string> AnalyticsLines(PlayerGame& game) {
    return game.engine().dataFolder().read("analytics.jsonl");
}

TEST(PlayerDataStart, ARestartKeepsTheWalletPlanetsAndDay) {
    PlayerGame game;
    game.startToMain();
    game.conquer({"1001"});
    // 1001 is already passed, so 100 is credited as 150. The restart must give back 150 too: the
    // buff applies to a gain, not to a loaded balance.
    game.hub().ChangeGold(100);
    game.hub().ChangeDiamond(25);
    game.planets().SetUsedPlanetData(1002);
    game.planets().SetLastPlanetData(1001);
    game.hub().ReceiveSignDay();

    game.restartAt(kMorning.addSeconds(3600));
    game.startToMain();

    EXPECT_EQ(game.hub().GoldCoin, 150);
    EXPECT_EQ(game.hub().Diamond, 25);
    EXPECT_EQ(TextOf(game.scene().CoinText), "150");
    EXPECT_EQ(TextOf(game.scene().DiamondText), "25");
    EXPECT_EQ(game.hub().CurrentPlanetID, "1002");
    EXPECT_EQ(game.planets().used_planet_data->ID, 1002);
    EXPECT_EQ(game.hub().LastPlanetID, 1001);
    EXPECT_EQ(game.planets().last_planet_id, 1001);
    EXPECT_EQ(game.hub().GetSignDay(), 1);
    EXPECT_FALSE(game.hub().Is_Receive());
    EXPECT_FALSE(game.hub().Is_NewGame_EveryDay());
}

TEST(PlayerDataStart, UnreadableStoredNumbersGiveDefaultsAndALogLine) {
    struct Case {
        const char* key;
        const char* text;
        std::function<void(PlayerGame&)> expect;
    };
    // Text counts only if all of it is a number in range: 12abc does not become 12, twenty nines
    // exceed 64 bits, and 3000000000 exceeds the 32 bits of a diamond count.
    const Case cases[] = {
        {"GoldNumber", "12abc", [](PlayerGame& game) { EXPECT_EQ(game.hub().GoldCoin, 0); }},
        {"GoldNumber", "99999999999999999999", [](PlayerGame& game) { EXPECT_EQ(game.hub().GoldCoin, 0); }},
        {"DiamondNumber", "many", [](PlayerGame& game) { EXPECT_EQ(game.hub().Diamond, 0); }},
        {"DiamondNumber", "3000000000", [](PlayerGame& game) { EXPECT_EQ(game.hub().Diamond, 0); }},
        // No spending goes below zero: a negative balance is no balance to keep.
        {"GoldNumber", "-500", [](PlayerGame& game) { EXPECT_EQ(game.hub().GoldCoin, 0); }},
        {"DiamondNumber", "-2147483648", [](PlayerGame& game) { EXPECT_EQ(game.hub().Diamond, 0); }},
        // Today's day was claimed in the first run.
        {"SignDay", "seven",
         [](PlayerGame& game) {
             EXPECT_EQ(game.hub().GetSignDay(), 0);
             EXPECT_FALSE(game.hub().Is_Receive());
         }},
        {"SignDayTime", "yesterday",
         [](PlayerGame& game) {
             // Day 1 was claimed but its date is lost, so it does not count as today's claim and
             // day 2 is up.
             EXPECT_EQ(game.hub().GetSignDay(), 2);
             EXPECT_TRUE(game.hub().Is_Receive());
         }},
        {"LastDay", "monday",
         [](PlayerGame& game) {
             EXPECT_TRUE(game.hub().Is_NewGame_EveryDay());
             EXPECT_EQ(game.prefs().getString("LastDay"), std::to_string(game.today()));
         }},
        // A culture-formatted stamp counts as no time away.
        {"OfflineTime", "3/14/2026 7:00:00 AM",
         [](PlayerGame& game) {
             EXPECT_EQ(game.hub().ComputeOffLine(), 0);
             EXPECT_EQ(game.hub().GetOfflineGold(), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        PlayerGame game;
        game.start();
        // With these planets an accepted 07:00 stamp would pay 180 x 2816 = 506'880 at 10:00, so a
        // zero shows that the stamp was refused.
        game.conquer({"1002", "1003"});
        game.hub().ReceiveSignDay();
        game.restartAt(kMorning.addSeconds(3600));
        // Written between restart and start, so that nothing the first run saves can replace it.
        game.prefs().setString(c.key, c.text);
        game.start();
        c.expect(game);
        EXPECT_TRUE(game.log.contains(c.text)) << "a log line names the stored text";
    }
}

TEST(PlayerDataStart, ASavedPlanetOutsideTheTableLeavesNoPlanetUnderAttack) {
    for (const char* saved : {"1099", "planet"}) {
        SCOPED_TRACE(saved);
        PlayerGame game;
        game.prefs().setString("CurrentPlanetID", saved);
        game.start();
        EXPECT_EQ(game.hub().CurrentPlanetID, "");
        EXPECT_EQ(game.planets().used_planet_data, &PlanentDataMaganer::kNoPlanet);
        EXPECT_EQ(game.prefs().getString("CurrentPlanetID"), saved);
        EXPECT_TRUE(game.log.contains(saved));
        // One second outlasts the fifth of a second after which a restored planet would be
        // reported.
        game.run(1);
        EXPECT_FALSE(AnalyticsLines(game)) << "no level start for no planet";
    }
}

TEST(PlayerDataStart, TheLevelStartOfARestoredPlanetIsReportedAfterAFifthOfASecond) {
    const std::string levelStart = R"({"level":"1002","status":"start"})"
                                   "\n";
    PlayerGame game;
    game.start();
    // Chosen after the hub has started, so this run reports nothing; only the next start finds the
    // planet stored.
    game.planets().SetUsedPlanetData(1002);
    game.run(1);
    EXPECT_FALSE(AnalyticsLines(game)) << "no planet under attack at this start";

    game.restartAt(kMorning.addSeconds(60));
    game.start();
    game.run(0.15);
    EXPECT_FALSE(AnalyticsLines(game));
    game.run(0.1);
    EXPECT_EQ(AnalyticsLines(game), levelStart);
    game.run(1.5);  // up to the main scene, whose battle reports its own start
    EXPECT_EQ(AnalyticsLines(game), levelStart) << "reported once";
}

TEST(PlayerDataStart, TheMainSceneLoadsOnceTwoSecondsAfterTheHubIsCreated) {
    PlayerGame game;
    game.start();
    game.run(1.95);
    EXPECT_EQ(game.engine().activeScene(), "StartScene");
    EXPECT_EQ(UIScene::_instence, nullptr);
    game.run(0.1);
    EXPECT_EQ(game.engine().activeScene(), "MainScene");
    UIScene* const main = UIScene::_instence;
    ASSERT_NE(main, nullptr);
    game.run(30);
    // A second load would build another UIScene, so the same pointer after 30 s shows that the
    // scene was loaded once.
    EXPECT_EQ(UIScene::_instence, main);
    EXPECT_FALSE(game.hub().gameObject().isDestroyed()) << "the hub stays across the scene load";
}

TEST(PlayerDataStart, TheStoreIsNotClearedAtStart) {
    PlayerGame game;
    game.prefs().setString("GoldNumber", "70");
    game.prefs().setString("Unrelated", "kept");
    game.start();
    EXPECT_EQ(game.hub().GoldCoin, 70);
    EXPECT_EQ(game.prefs().getString("Unrelated"), "kept");
}

}  // namespace
