#include <gtest/gtest.h>

#include <string>

#include "state/PlayerDataGame.h"

namespace {

using engine::DateTime;
using player_data::PlayerGame;

// What the lucky wheel and the chest manager leave behind during a day.
void UseTheDay(PlayerGame& game) {
    game.prefs().setString("FreeLunckTurn", "0");
    game.prefs().setInt("CommonChestData", 4);
}

// A new day resets the day's free wheel turn and chest count; any start records the last day seen.
void ExpectNewDay(PlayerGame& game, bool newDay, int64_t lastDay) {
    EXPECT_EQ(game.hub().Is_NewGame_EveryDay(), newDay);
    EXPECT_EQ(game.prefs().getString("FreeLunckTurn"), newDay ? "1" : "0");
    EXPECT_EQ(game.prefs().getInt("CommonChestData"), newDay ? 0 : 4);
    EXPECT_EQ(game.hub().lastTime, std::to_string(lastDay));
    EXPECT_EQ(game.prefs().getString("LastDay"), std::to_string(lastDay));
}

void ExpectNewDay(PlayerGame& game, bool newDay) {
    ExpectNewDay(game, newDay, game.today());
}

TEST(PlayerDataDays, TheFirstStartEverIsANewDayWithSignInDayOne) {
    PlayerGame game;
    game.start();
    EXPECT_EQ(game.prefs().getString("DiamondNumber"), "0");
    EXPECT_EQ(game.prefs().getString("LastDay"), std::to_string(game.today()));
    EXPECT_TRUE(game.hub().Is_NewGame_EveryDay());
    EXPECT_EQ(game.prefs().getString("FreeLunckTurn"), "1");
    EXPECT_TRUE(game.prefs().hasKey("CommonChestData"));
    EXPECT_EQ(game.prefs().getInt("CommonChestData"), 0);
    EXPECT_EQ(game.hub().GetSignDay(), 1);
    EXPECT_TRUE(game.hub().Is_Receive());
    EXPECT_FALSE(game.prefs().hasKey("SignDay")) << "a sign-in day is saved when claimed";
}

TEST(PlayerDataDays, ANewDayComesWithTheNextLocalDayNotWithTheNextStart) {
    struct Start {
        DateTime at;
        bool newDay;
        int lastDay;  // of March 2026
    };
    const Start starts[] = {
        {DateTime::fromCivil(2026, 3, 14, 23, 59, 59), false, 14},
        {DateTime::fromCivil(2026, 3, 15, 0, 0, 0), true, 15},
        {DateTime::fromCivil(2026, 3, 15, 18, 0, 0), false, 15},
        {DateTime::fromCivil(2026, 3, 17, 8, 0, 0), true, 17},  // a day skipped
        {DateTime::fromCivil(2026, 3, 16, 8, 0, 0), true, 16},  // the clock set back: the day starts anew
    };
    PlayerGame game;
    game.start();
    for (const auto& start : starts) {
        SCOPED_TRACE(start.at.toText());
        UseTheDay(game);
        game.restartAt(start.at);
        game.start();
        ExpectNewDay(game, start.newDay, DateTime::fromCivil(2026, 3, start.lastDay).dayNumber());
    }
}

TEST(PlayerDataDays, SignInDaysCountOncePerDayAndOnlyClaimedOnesAreKept) {
    struct Start {
        int day;  // of March 2026
        bool claim;
        int signDay;
        bool toClaim;
    };
    const Start starts[] = {
        {14, false, 1, true},  {15, true, 1, true},  // the unclaimed day is counted again
        {15, true, 1, false},                        // claimed today; claiming again saves the same values
        {16, false, 2, true},  {18, true, 2, true},  // day 16 went unclaimed
        {18, false, 2, false},
    };
    PlayerGame game;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.day);
        game.restartAt(DateTime::fromCivil(2026, 3, start.day, 10, 0, 0));
        game.start();
        EXPECT_EQ(game.hub().GetSignDay(), start.signDay);
        EXPECT_EQ(game.hub().Is_Receive(), start.toClaim);
        if (!start.claim) continue;
        game.hub().ReceiveSignDay();
        EXPECT_FALSE(game.hub().Is_Receive());
        EXPECT_EQ(game.prefs().getString("SignDay"), std::to_string(start.signDay));
        EXPECT_EQ(game.prefs().getString("SignDayTime"), std::to_string(game.today()));
    }
}

// A clock once set years ahead left its day in the saves: the next start with the right clock is a new day
// recorded as today, and its sign-in day is the one claimed then, not counted again.
TEST(PlayerDataDays, ASavedDayAfterTodayStartsTheNewDayAndTheClaimCountsForToday) {
    PlayerGame game(DateTime::fromCivil(2031, 6, 1, 10, 0, 0));
    game.start();
    game.hub().ReceiveSignDay();
    UseTheDay(game);

    game.restartAt(DateTime::fromCivil(2026, 3, 15, 10, 0, 0));
    game.start();
    ExpectNewDay(game, true);
    EXPECT_EQ(game.hub().GetSignDay(), 1);
    EXPECT_FALSE(game.hub().Is_Receive());
    EXPECT_EQ(game.prefs().getString("SignDayTime"), std::to_string(game.today()));
    EXPECT_TRUE(game.log.contains("lies after today"));

    UseTheDay(game);
    game.restartAt(DateTime::fromCivil(2026, 3, 16, 10, 0, 0));
    game.start();
    ExpectNewDay(game, true);
    EXPECT_EQ(game.hub().GetSignDay(), 2);
    EXPECT_TRUE(game.hub().Is_Receive());
}

// A run past local midnight starts the new day in the running game, as a start that day would.
TEST(PlayerDataDays, ARunPastMidnightStartsTheNewDay) {
    for (const bool claimed : {false, true}) {
        SCOPED_TRACE(claimed ? "day claimed before midnight" : "day unclaimed before midnight");
        PlayerGame game;
        game.start();
        if (claimed) game.hub().ReceiveSignDay();
        UseTheDay(game);
        game.restartAt(DateTime::fromCivil(2026, 3, 14, 23, 58, 0));
        game.startToMain();
        game.run(110);  // 23:59:52
        ExpectNewDay(game, false);

        game.run(15);
        ExpectNewDay(game, true);
        EXPECT_EQ(game.hub().GetSignDay(), claimed ? 2 : 1) << "the next day to claim";
        EXPECT_TRUE(game.hub().Is_Receive());

        game.hub().ReceiveSignDay();
        UseTheDay(game);
        game.restartAt(DateTime::fromCivil(2026, 3, 15, 9, 0, 0));
        game.start();
        ExpectNewDay(game, false);
        EXPECT_EQ(game.hub().GetSignDay(), claimed ? 2 : 1);
        EXPECT_FALSE(game.hub().Is_Receive());
    }
}

TEST(PlayerDataDays, InstallTimesUpToTheFixedDateAreOldVersionPlayers) {
    struct Case {
        const char* installTime;
        bool old;
        bool logged;  // as not a number
    };
    const Case cases[] = {
        {"1559728800", true, false}, {"1559728801", false, false}, {"1700000000", false, false},
        {"", false, false},          {"2019-06-05", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.installTime);
        PlayerGame game;
        game.prefs().setString("InstallTime", c.installTime);
        game.start();
        EXPECT_EQ(game.hub().isOldVersionPlayer, c.old);
        EXPECT_TRUE(game.log.contains(std::string("InstallTime") + c.installTime));
        EXPECT_EQ(game.log.contains("\"InstallTime\" is not a number"), c.logged);
    }
}

}  // namespace
