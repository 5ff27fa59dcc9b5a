/*
 * Checks how time away from the game turns into an offer of gold. StartEarning brings the game to
 * a state with a known income per minute, then the tests send the app away or restart it later and
 * run the clock until the popup is due. The amount offered is compared with whole minutes times
 * that income, and Collect takes it and closes the popup.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/animation/Animator.h"
#include "state/PlayerDataGame.h"
#include "ui/MainWindow_UI.h"

namespace {

using player_data::Collect;
using player_data::OfflinePopup;
using player_data::PlayerGame;

// With 1002 and 1003 passed, an offline minute pays 2816 gold.
constexpr int64_t kOfflineMinute = 2816;

void StartEarning(PlayerGame& game) {
    game.startToMain();
    game.conquer({"1002", "1003"});
    game.run(10);
}

bool PopupShown(PlayerGame& game) {
    return game.scene().OfflinePlane->activeSelf();
}

TEST(OfflinePopup, AStartAfterAnAbsenceOffersTheEarningsOverTheMask) {
    PlayerGame game;
    StartEarning(game);
    // Two hours are 7200 s or 120 minutes, so the offer is 120 * 2816 = 337920 gold.
    game.restartAt(game.test.clock().localNow().addSeconds(2 * 3600));
    game.startToMain();
    ASSERT_TRUE(PopupShown(game));
    EXPECT_EQ(OfflinePopup(game.scene()).Offline_Number, 120 * kOfflineMinute);
    MainWindow_UI& window = *MainWindow_UI::_MainWindow_UI;
    EXPECT_TRUE(window.is_OpenOtherWindow);
    EXPECT_TRUE(window.Box_Mask->activeSelf());
    EXPECT_EQ(engine::componentOf<engine::Animator>(window.Canvas_An)->currentState(1), "OpenWindow");
    game.run(1);  // a look at it
    ASSERT_TRUE(Collect(game.scene()));
    EXPECT_FALSE(window.is_OpenOtherWindow) << "the close clears the flag it set";
    EXPECT_FALSE(window.Box_Mask->activeSelf());
}

TEST(OfflinePopup, AnAbsenceIsPaidOnceHoweverOftenTheAppLeavesAfterIt) {
    PlayerGame game;
    StartEarning(game);
    game.goAway(600);
    // The count comes 2 s after the return, so 2.5 s is enough for the popup to be up.
    game.run(2.5);
    ASSERT_TRUE(PopupShown(game));
    EXPECT_EQ(OfflinePopup(game.scene()).Offline_Number, 10 * kOfflineMinute);
    ASSERT_TRUE(Collect(game.scene()));

    // Back within the stamp's 5 s: the minutes already paid are not counted again.
    game.run(1);
    game.goAway(60);
    game.run(2.5);
    EXPECT_FALSE(PopupShown(game));
    game.goAway(400);
    game.run(2.5);
    ASSERT_TRUE(PopupShown(game));
    // 402.5 s hold six whole minutes; the remaining 42.5 s pay nothing.
    EXPECT_EQ(OfflinePopup(game.scene()).Offline_Number, 6 * kOfflineMinute)
        << "402.5 s since the last count";
}

TEST(OfflinePopup, TwoTripsBeforeThePopupCountOnceForBoth) {
    PlayerGame game;
    StartEarning(game);
    game.goAway(600);
    // The second trip starts before the 2 s are over, so the first has not been counted yet. Both
    // together last 1200.5 s, which gives 20 minutes.
    game.run(0.5);
    game.goAway(600);
    game.run(1.9);
    EXPECT_FALSE(PopupShown(game)) << "the count waits 2 s after the last return";
    game.run(0.2);
    ASSERT_TRUE(PopupShown(game));
    EXPECT_EQ(OfflinePopup(game.scene()).Offline_Number, 20 * kOfflineMinute);
    ASSERT_TRUE(Collect(game.scene()));
    // A second count left over from the first return would show up as another popup in this time.
    game.run(5);
    EXPECT_FALSE(PopupShown(game));
}

TEST(OfflinePopup, EarningsStillOfferedJoinTheNextCount) {
    PlayerGame game;
    StartEarning(game);
    game.goAway(600);
    game.run(2.5);
    ASSERT_TRUE(PopupShown(game));
    // The first offer of 10 minutes is left uncollected, so the hour away adds 60 to it and the
    // popup shows 70.
    game.goAway(3600);
    game.run(2.5);
    ASSERT_TRUE(PopupShown(game));
    EXPECT_EQ(OfflinePopup(game.scene()).Offline_Number, 70 * kOfflineMinute);
    // The balance is read just before collecting, so the difference is the payout alone and shows
    // that the joined sum is paid once.
    const int64_t before = game.hub().GoldCoin;
    ASSERT_TRUE(Collect(game.scene()));
    EXPECT_EQ(game.hub().GoldCoin - before, 70 * kOfflineMinute);
}

}  // namespace
