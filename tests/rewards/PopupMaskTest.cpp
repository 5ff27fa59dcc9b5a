// The pop-up mask of the main screen: which pop-up a tap closes, one tap per close animation, and the
// pop-ups that still hold it when another one closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "rewards/BoxMaskControl.h"
#include "state/PlayerDataGame.h"
#include "ui/MainWindow_UI.h"

namespace {

using player_data::PlayerGame;
using Flag = bool BoxMaskControl::*;

// Seconds the tests allow for the close animation. They run this plus 0.05 to be past its end, and
// half of it to be in its middle.
constexpr double kCloseAnimation = 0.3;

// A game brought to its main screen and run for 0.1 s, after which the mask and window instances
// can be used. The accessors look them up at each call and dereference without a check, so they
// need that start-up first.
struct MaskGame {
    MaskGame() {
        game.startToMain();
        game.run(0.1);
    }
    BoxMaskControl& mask() { return *BoxMaskControl::Main(); }
    MainWindow_UI& window() { return *MainWindow_UI::_MainWindow_UI; }
    std::string closing() {
        return engine::componentOf<engine::Animator>(window().Canvas_An)->currentState(1);
    }
    // A tap where nothing but the mask lies.
    bool tap() { return engine::componentOf<engine::Button>(window().Box_Mask)->click(); }

    PlayerGame game;
};

struct FlagCase {
    const char* name;
    std::vector<Flag> set;
    Flag cleared;
};

// In each two-flag case the flag that must clear is held last; the next test holds the settings
// first and they still close first. Taken together, a fixed order of flags decides, not the order
// of opening.
TEST(PopupMask, ATapClosesThePopUpOfTheFirstSetFlagOnly) {
    const FlagCase cases[] = {
        {"settings before the galaxy selector",
         {&BoxMaskControl::is_galaxySelect, &BoxMaskControl::is_setting},
         &BoxMaskControl::is_setting},
        {"upgrade detail before the help sheet",
         {&BoxMaskControl::is_HelpPlane, &BoxMaskControl::is_upgradeicon},
         &BoxMaskControl::is_upgradeicon},
        {"help sheet before the slot unlock",
         {&BoxMaskControl::is_UnlockEquip, &BoxMaskControl::is_HelpPlane},
         &BoxMaskControl::is_HelpPlane},
        {"slot unlock alone", {&BoxMaskControl::is_UnlockEquip}, &BoxMaskControl::is_UnlockEquip},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        MaskGame game;
        // Both window flags start opposite to what closing the settings leaves, so the checks
        // below can tell a reset from no change: the settings end with false and true, the other
        // pop-ups keep true and false.
        game.window().is_OpenOtherWindow = true;
        game.window().is_inMainLayer = false;
        for (Flag flag : c.set) game.mask().Hold(flag);
        ASSERT_TRUE(game.window().Box_Mask->activeSelf());
        ASSERT_TRUE(game.tap());
        EXPECT_FALSE(game.mask().*c.cleared);
        for (Flag flag : c.set) {
            if (flag != c.cleared) EXPECT_TRUE(game.mask().*flag) << "a tap closes one pop-up";
        }
        EXPECT_EQ(game.closing(), "CloseWindow");
        const bool settings = c.cleared == &BoxMaskControl::is_setting;
        EXPECT_EQ(game.window().is_OpenOtherWindow, !settings);
        EXPECT_EQ(game.window().is_inMainLayer, settings);
        game.game.run(kCloseAnimation + 0.05);
        EXPECT_FALSE(game.mask().is_Clik);
        EXPECT_EQ(game.window().Box_Mask->activeSelf(), c.set.size() > 1)
            << "only another pop-up still open keeps the mask";
    }
}

TEST(PopupMask, ASecondTapBeforeTheCloseAnimationEndsDoesNothing) {
    MaskGame game;
    game.mask().Hold(&BoxMaskControl::is_setting);
    game.mask().Hold(&BoxMaskControl::is_galaxySelect);
    ASSERT_TRUE(game.tap());
    game.game.run(kCloseAnimation / 2);
    // The button still takes this click and returns true. It is the mask that ignores it, 0.15 s
    // into the animation, so only the flag shows the difference.
    ASSERT_TRUE(game.tap());
    EXPECT_TRUE(game.mask().is_galaxySelect) << "the mask waits for the close animation";
    // Now 0.45 s after the first tap, so the 0.3 s animation is over and the next tap counts.
    game.game.run(kCloseAnimation);
    ASSERT_TRUE(game.tap());
    EXPECT_FALSE(game.mask().is_galaxySelect);
    game.game.run(kCloseAnimation + 0.05);
    EXPECT_FALSE(game.window().Box_Mask->activeSelf()) << "nothing holds it any more";
}

TEST(PopupMask, EarningsOfferedOverAnotherPopUpOutliveItsCloseAndArePaid) {
    MaskGame game;
    player_data::PlayerGame& play = game.game;
    play.conquer({"1002", "1003"});
    game.mask().Hold(&BoxMaskControl::is_setting);
    play.goAway(600);
    play.run(2.5);
    ASSERT_TRUE(play.scene().OfflinePlane->activeSelf());
    // Read before any tap, so the later payment is compared with what was first offered.
    const int64_t offered = player_data::OfflinePopup(play.scene()).Offline_Number;
    ASSERT_GT(offered, 0);

    ASSERT_TRUE(game.tap());
    EXPECT_FALSE(game.mask().is_setting);
    play.run(kCloseAnimation + 0.05);
    EXPECT_TRUE(play.scene().OfflinePlane->activeSelf()) << "the settings' close keeps the offer open";
    EXPECT_TRUE(game.window().Box_Mask->activeSelf());
    ASSERT_TRUE(game.tap());
    EXPECT_TRUE(play.scene().OfflinePlane->activeSelf()) << "a tap does not throw the offer away";

    // No time runs between this reading and the claim, so the difference holds the payment alone
    // and no coins earned meanwhile.
    const int64_t before = play.hub().GoldCoin;
    ASSERT_TRUE(player_data::Collect(play.scene()));
    EXPECT_EQ(play.hub().GoldCoin - before, offered);
    play.run(kCloseAnimation + 0.05);
    EXPECT_FALSE(game.window().Box_Mask->activeSelf());
    EXPECT_FALSE(game.mask().is_Clik);
}

}  // namespace
