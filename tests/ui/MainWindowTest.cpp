/*
 * Checks the main window's per-frame refresh and its overlays inside a running battle game. The
 * fixture sets two cheap projects, their levels and a stage, and the tests then change gold, rank,
 * stored flags or the layer and run a frame so the window can react. Results are read from the
 * scene's widgets, and plays counts how often the upgrade animator was asked for a state. Changes
 * to the state show up only after a frame, so each check follows one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/BattleGame.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/input/InputEvent.h"
#include "state/PlayerDataManager.h"
#include "state/TyrrakDataManage.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

namespace {

using battle_game::BattleGame;
using battle_game::Shown;
using battle_game::TextOf;

// Projects 1001 and 1002 at level 1 cost 100 and 50 for their next level.
constexpr const char* kProjects = R"(<root>
<row ID="1001" Content="0" Gold="0" dps="0"/><row ID="1001" Content="0" Gold="100" dps="0"/>
<row ID="1002" Content="0" Gold="0" dps="0"/><row ID="1002" Content="0" Gold="50" dps="0"/>
</root>)";

struct WindowGame : BattleGame {
    WindowGame() {
        test.writeAsset("Xml/Tyrrak选项表.xml", kProjects);
        startOn(1001);
        // Both projects need a known level, since the price looked up is that of the next one.
        TyrrakDataManage::_instance->_save_data.Project_Level_list = {{1001, 1}, {1002, 1}};
        // The buttons are refreshed only during a stage, so the fixture starts in one that allows
        // it.
        display().state = Stage_Type::Shield;
    }
    MainWindow_UI& window() { return *MainWindow_UI::_MainWindow_UI; }
    UIScene& scene() { return *UIScene::_instence; }
    void setRank(int rank) { TyrrakDataManage::_instance->_save_data.Tyrrak_Level = rank; }
    void setGold(int64_t gold) { PlayerDataManager::_instance->GoldCoin = gold; }
    // Counts over the animator's whole record, so the result covers everything since the game
    // started and not just the last frame.
    size_t plays(const std::string& state) {
        const auto& all = engine::componentOf<engine::Animator>(window().Updata_An)->plays();
        return static_cast<size_t>(
            std::count_if(all.begin(), all.end(), [&](const auto& play) { return play.state == state; }));
    }
    const engine::Button& button(const engine::ObjectHandle& handle) {
        return *engine::componentOf<engine::Button>(handle);
    }
    std::string material(const engine::ObjectHandle& handle) {
        return engine::componentOf<engine::Image>(handle)->material;
    }
};

TEST(MainWindow, TheButtonsAreRefreshedOnlyOnTheMainScreenDuringAStage) {
    struct Case {
        const char* name;
        bool inMainLayer;
        Stage_Type stage;
        bool refreshed;
    };
    const Case cases[] = {
        {"a stage on the main screen", true, Stage_Type::Shield, true},
        {"the conquest stage", true, Stage_Type::Over, true},
        {"another layer on top", false, Stage_Type::Shield, false},
        {"the approach flight", true, Stage_Type::Distance, false},
        {"no stage", true, Stage_Type::Null, false},
    };
    WindowGame game;
    // 500 gold covers both prices, so a refresh is bound to set is_upgrad.
    game.setGold(500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag is cleared before each case, as a value left by the case before would look like
        // a refresh.
        game.window().is_upgrad = false;
        game.window().is_inMainLayer = c.inMainLayer;
        game.display().state = c.stage;
        game.frame();
        EXPECT_EQ(game.window().is_upgrad, c.refreshed);
    }
}

TEST(MainWindow, TheTitleRankDecidesTheSmallButtonAndTheBottomBar) {
    struct Case {
        const char* name;
        int rank;
        const char* clickAirship;
        bool shown;
    };
    // The small button follows the rank alone, while the bottom bar and the settings button need
    // both the rank and the stored airship step. The last case tells the two rules apart: the
    // button works but the bar stays hidden.
    const Case cases[] = {
        {"rank 0 hides them even after the airship step", 0, "1", false},
        {"a rank and the airship step done", 1, "1", true},
        {"a rank before the airship step", 1, "", false},
    };
    WindowGame game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.setRank(c.rank);
        game.prefs().setString("ClickAirship", c.clickAirship);
        game.frame();
        EXPECT_EQ(game.button(game.scene().bt_smallUpGrade).interactable, c.rank > 0);
        // The material has to change together with interactable, or the button would look usable
        // when it is not.
        EXPECT_EQ(game.material(game.scene().bt_smallUpGrade),
                  c.rank > 0 ? MainWindow_UI::kNormalMaterial : game.window().gray);
        EXPECT_EQ(Shown(game.scene().bottomGO), c.shown);
        EXPECT_EQ(Shown(game.scene().SettingBtn), c.shown);
    }
}

TEST(MainWindow, AnAffordableProjectLightsTheUpgradeButtonAndItsCountPulsesOnlyOnChange) {
    WindowGame game;
    game.setGold(0);
    game.frame();
    EXPECT_FALSE(game.button(game.scene().upGradeBigBtn).interactable);
    EXPECT_EQ(game.material(game.scene().upGradeBigBtn), game.window().gray);
    EXPECT_FALSE(game.window().is_upgrad);
    game.window().SetNewPriceShow(true);
    EXPECT_TRUE(Shown(game.scene().sp_newGuide)) << "new items show while nothing is affordable";

    // 500 gold pays for 1001 at 100 and 1002 at 50, so the count is 2 and the icon shown is that
    // of 1002.
    game.setGold(500);
    game.frame();
    EXPECT_TRUE(game.button(game.scene().upGradeBigBtn).interactable);
    EXPECT_EQ(game.material(game.scene().upGradeBigBtn), MainWindow_UI::kNormalMaterial);
    EXPECT_EQ(engine::componentOf<engine::Image>(game.scene().sp_readyUpGrade)->sprite,
              "TreasureBox_UI/UpTyrrakIcon/1002");
    EXPECT_EQ(TextOf(game.scene().tx_Level), "L1");
    EXPECT_EQ(TextOf(game.scene().tx_upGradeNumber), "2");
    EXPECT_TRUE(game.window().is_upgrad);
    EXPECT_FALSE(Shown(game.scene().sp_newGuide));
    game.window().SetNewPriceShow(true);
    EXPECT_FALSE(Shown(game.scene().sp_newGuide)) << "not while an upgrade is affordable";

    // A frame with nothing changed must not pulse the count. The count goes from 2 to 1 at 60
    // gold, which gives the second pulse. Dropping to 0 gold and returning to 60 shows 1 again,
    // the same as before, so there is no third.
    game.frame();
    game.setGold(60);  // only 1002
    game.frame();
    EXPECT_EQ(TextOf(game.scene().tx_upGradeNumber), "1");
    game.setGold(0);
    game.frame();
    game.setGold(60);  // affordable again with the count shown before
    game.frame();
    EXPECT_EQ(game.plays("AllowUpdate"), 1u);
    EXPECT_EQ(game.plays("RedPoint"), 2u);
}

TEST(MainWindow, TheFreeSpinRedPointNeedsBothItsFlags) {
    WindowGame game;
    const engine::ObjectHandle spin = game.window().redList[2];
    game.prefs().setString("FreeLunckTurn", "1");
    // The first flag alone leaves the point hidden; it appears on the frame after the second flag
    // is stored.
    game.frame();
    EXPECT_FALSE(Shown(spin));
    game.prefs().setString("GuideLunckTrun", "1");
    game.frame();
    EXPECT_TRUE(Shown(spin));
}

TEST(MainWindow, TheAdOverlayWaitsTurnsIntoItsNoticeAndLeavesOnATapOnceTheNoticeIsIn) {
    WindowGame game;
    MainWindow_UI& window = game.window();
    window.ADLoad();
    EXPECT_TRUE(Shown(window.AD_Mask));
    EXPECT_TRUE(Shown(window.Wait_AD));
    EXPECT_FALSE(Shown(window.AD_Failed));
    // The failure reuses the overlay opened by ADLoad: the mask stays while the waiting part gives
    // way to the notice.
    window.ADFailed();
    EXPECT_FALSE(Shown(window.Wait_AD));
    EXPECT_TRUE(Shown(window.AD_Failed));
    auto& overlay = *engine::componentOf<engine::Animator>(window.AD_Mask);
    EXPECT_EQ(overlay.currentState(0), "ADStart");
    window.ADFailedClick();
    EXPECT_EQ(overlay.currentState(0), "ADStart") << "a tap before the notice is in does nothing";
    // After just over half a second the notice is in and is_skip is set, which is what lets the
    // next tap close the overlay. That tap clears is_skip again.
    game.run(0.55);
    EXPECT_TRUE(window.is_skip);
    window.ADFailedClick();
    EXPECT_EQ(overlay.currentState(0), "ADEnd");
    EXPECT_FALSE(window.is_skip);
    // The mask is hidden only after the closing animation has had its time, not at the tap.
    game.run(0.55);
    EXPECT_FALSE(Shown(window.AD_Mask));
}

TEST(MainWindow, DeveloperKeysActOnlyInDevelopmentBuilds) {
    WindowGame game;
    game.window().developerKeys = false;
    // With the developer keys off, Q must leave the settlement flag alone. The same key is pressed
    // again below with them on, so the flag is the only difference.
    game.engine().input().pressKey(engine::Key::Q);
    game.frame();
    EXPECT_FALSE(game.window().is_Settlement);

    game.window().developerKeys = true;
    game.engine().input().pressKey(engine::Key::M);
    game.engine().input().pressKey(engine::Key::Q);
    game.frame();
    EXPECT_TRUE(game.window().is_Settlement) << "Q: the victory";
    // The skill list needs time to reach its place, so its height is read after the wait.
    game.run(1.5);
    EXPECT_FLOAT_EQ(game.scene().bottomSkillList->transform().localPosition().y, 180.0f)
        << "M: the skill list";
}

}  // namespace
