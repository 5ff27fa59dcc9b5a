/*
 * Checks what passed planets earn while the player is away and while the game runs. The tests
 * bring a PlayerGame to the main scene and pass planets, then either place the offline stamp with
 * stampedAgo or send the app to the background and let the hub offer its pop-up. GetOfflineGold
 * gives the amount owed and also sets when the online ticks resume, so some tests call it just
 * before watching ticks. GainsOver steps the engine and collects the changes of the balance.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "state/PlayerDataGame.h"

namespace {

using player_data::Collect;
using player_data::kOnlineTick;
using player_data::OfflinePopup;
using player_data::PlayerGame;
using player_data::TextOf;

// On the main screen with the earning planets 1002 and 1003 passed.
void StartEarning(PlayerGame& game) {
    // 1001 stays unpassed, so its +50% coin gain plays no part in the amounts expected from this
    // setup.
    game.startToMain();
    game.conquer({"1002", "1003"});
}

// The gold gains over `seconds` of play, one entry per frame that gained.
std::vector<int64_t> GainsOver(PlayerGame& game, double seconds) {
    // Comparing the balance after every frame keeps gains apart by time; two in one frame would
    // merge into a single larger entry. The loop may run past `seconds` by part of a frame.
    std::vector<int64_t> gains;
    const double end = game.engine().time() + seconds;
    int64_t gold = game.hub().GoldCoin;
    while (game.engine().time() < end) {
        game.engine().tick(engine::Engine::kHeadlessStep);
        if (game.hub().GoldCoin != gold) gains.push_back(game.hub().GoldCoin - gold);
        gold = game.hub().GoldCoin;
    }
    return gains;
}

TEST(PlayerDataIncome, OfflineEarningsStartAtFiveMinutesAndPayHalfRateForFourHoursAtMost) {
    struct Case {
        double away;
        double counted;  // ComputeOffLine
        int64_t pays;
    };
    const Case cases[] = {
        {299, 299, 0},
        {300, 300, 14'080},  // 5 minutes x 5632 / 2
        {359, 359, 14'080},  // a started minute does not pay
        {4 * 3600, 4 * 3600, 675'840},
        {10 * 3600, 8 * 3600, 675'840},  // counted as 8 hours, paid as 4
        {-3600, 0, 0},                   // the clock was set back
    };
    PlayerGame game;
    StartEarning(game);
    for (const auto& c : cases) {
        // No frame runs between the stamp and the reads, and stampedAgo puts the clock on a whole
        // second, so the seconds away can be compared exactly.
        game.stampedAgo(c.away);
        EXPECT_EQ(game.hub().ComputeOffLine(), c.counted) << c.away << " s away";
        EXPECT_EQ(game.hub().GetOfflineGold(), c.pays) << c.away << " s away";
    }
}

TEST(PlayerDataIncome, APercentageOfOccupationEarningsCountsInWholeTenThousandths) {
    // 1001 puts out 100 a minute with +12 % occupation earnings: 112 a minute.
    PlayerGame game;
    testing_support::writePlanetTables(
        game.test,
        testing_support::table({testing_support::planetRow(
            {{"ID", "1001"}, {"First", "1"}, {"Output", "100"}, {"effect", "601"}})}),
        "<root/>",
        R"(<row ID="601" Type="1" Function_type="1" Function="9" Duration="0" Chance="0" Number_type="1" )"
        R"(Number="1200"/>)");
    game.startToMain();
    game.conquer({"1001"});
    game.stampedAgo(3600);
    EXPECT_EQ(game.hub().GetOfflineGold(), 3360) << "an hour away: 60 x 112 / 2";
    // 3600 mod 20 is 0, so one tick comes at once and the next 20 s later, outside the 19 s
    // window.
    EXPECT_EQ(GainsOver(game, 19), std::vector<int64_t>{37}) << "an online tick: 112 / 3";
}

TEST(PlayerDataIncome, TheFirstOnlineTickComesAfterTheTimeAwayModTwentySeconds) {
    PlayerGame game;
    StartEarning(game);
    game.stampedAgo(3600 + 125);  // 3725 mod 20 = 5
    // The amount is ignored: the call is made because it restarts the online ticks from the time
    // away.
    game.hub().GetOfflineGold();

    EXPECT_TRUE(GainsOver(game, 4.95).empty());
    EXPECT_EQ(GainsOver(game, 0.1), std::vector<int64_t>{kOnlineTick});
    EXPECT_TRUE(GainsOver(game, 19.8).empty());
    EXPECT_EQ(GainsOver(game, 0.1), std::vector<int64_t>{kOnlineTick});
}

TEST(PlayerDataIncome, AClockSetBackStartsTheOnlineTicksAtOnce) {
    PlayerGame game;
    StartEarning(game);
    // A negative argument puts the stamp 125 s ahead of the clock. That counts as 0 s away, and 0
    // mod 20 leaves no wait.
    game.stampedAgo(-125);
    EXPECT_EQ(game.hub().GetOfflineGold(), 0);
    EXPECT_EQ(GainsOver(game, 0.05), std::vector<int64_t>{kOnlineTick});
}

TEST(PlayerDataIncome, ReturnsFromTheBackgroundLeaveOneIncomeRoutine) {
    PlayerGame game;
    StartEarning(game);
    for (int i = 0; i < 3; ++i) {
        game.run(7);
        // 600, 611 and 622 leave 0, 11 and 2 mod 20, so the returns differ in tick phase; each is
        // past the five minutes that earn an offer.
        game.goAway(600 + 11 * i);
        game.run(2.5);
        ASSERT_TRUE(game.scene().OfflinePlane->activeSelf()) << "return " << i + 1;
        ASSERT_TRUE(Collect(game.scene()));
    }
    // 60 s hold three ticks 20 s apart; a routine left over from an earlier return would add
    // entries.
    EXPECT_EQ(GainsOver(game, 60), std::vector<int64_t>(3, kOnlineTick));
}

TEST(PlayerDataIncome, TheOfflinePopupPaysOnlyWhenCollected) {
    PlayerGame game;
    StartEarning(game);
    game.run(10);
    const int64_t before = game.hub().GoldCoin;
    game.goAway(2 * 3600);
    game.run(1.9);
    EXPECT_FALSE(game.scene().OfflinePlane->activeSelf()) << "the pop-up comes 2 s after the return";
    game.run(0.2);

    ASSERT_TRUE(game.scene().OfflinePlane->activeSelf());
    EXPECT_EQ(OfflinePopup(game.scene()).Offline_Number, 337'920);  // 120 minutes x 5632 / 2
    EXPECT_EQ(TextOf(OfflinePopup(game.scene()).Offline_revenue), "G337.9K");
    game.run(30);
    const int64_t offered = game.hub().GoldCoin;
    // 337'920 leaves 60 when divided by 1877, so an offer paid before it was collected would break
    // this.
    EXPECT_EQ((offered - before) % kOnlineTick, 0) << "only the online ticks were paid";

    ASSERT_TRUE(Collect(game.scene()));
    EXPECT_EQ(game.hub().GoldCoin, offered + 337'920);
    EXPECT_EQ(game.prefs().getString("GoldNumber"), std::to_string(offered + 337'920));
    EXPECT_FALSE(game.scene().OfflinePlane->activeSelf());
    EXPECT_FALSE(Collect(game.scene())) << "a closed pop-up pays nothing more";
}

TEST(PlayerDataIncome, AShortStayAwayOffersNothing) {
    PlayerGame game;
    StartEarning(game);
    game.run(10);
    game.goAway(120);
    game.run(3);
    EXPECT_FALSE(game.scene().OfflinePlane->activeSelf());
}

TEST(PlayerDataIncome, TheOfflineStampIsSavedEveryFiveSecondsWithConquestTime) {
    PlayerGame game;
    StartEarning(game);
    game.planets().SetUsedPlanetData(1002);
    const std::string atMain = game.prefs().getString("OfflineTime");
    game.run(4.9);
    EXPECT_EQ(game.prefs().getString("OfflineTime"), atMain) << "the first stamp comes 5 s after the start";
    game.run(0.2);
    // The text has whole seconds, so a stamp made a moment ago still matches the clock: both read
    // about 09:00:07 in a run begun at 09:00:00.
    const std::string stamped = game.test.clock().localNow().toText();
    EXPECT_EQ(game.prefs().getString("OfflineTime"), stamped);
    EXPECT_EQ(game.hub().offline_time, stamped);
    EXPECT_EQ(LoadPassedPlanetRecord::_instance->GetOccupyTime(1), 5);
    game.run(10);
    EXPECT_EQ(LoadPassedPlanetRecord::_instance->GetOccupyTime(1), 15);
}

TEST(PlayerDataIncome, AClockPastTheYear9999StampsItsLastSecondWhichReadsBack) {
    PlayerGame game(engine::DateTime::fromCivil(9999, 12, 31, 23, 59, 58));
    game.startToMain();
    game.run(6);  // the first stamp, in the year 10000
    EXPECT_EQ(game.prefs().getString("OfflineTime"), "9999-12-31 23:59:59");
    EXPECT_TRUE(game.log.contains("outside the years 0 to 9999"));

    game.restartAt(engine::DateTime::fromCivil(10000, 1, 1, 1, 0, 0));
    game.start();
    // From 23:59:59 to 01:00:00 is 3601 s; the margin of 1 covers the frame that start() runs.
    EXPECT_NEAR(game.hub().ComputeOffLine(), 3601, 1) << "the stamp reads back";
}

}  // namespace
