/*
 * Plays the achievement page and the achievement toast through real game objects, over small
 * tables written before the game starts. A claim runs through a row's `GetReward`, which pays gold
 * or diamonds or deals a chest's cards, records the goal as complete and starts a slide; when the
 * slide ends, the row turns to the next goal of its type or leaves. The toast keeps its own queue
 * and depends on the battle stage and on the main screen being in front. Both work through shared
 * singletons, so the fixture has to be started first, and the page opened before its rows are
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/StageManager.h"
#include "data/ReadAchievementData.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ListView.h"
#include "rewards/AchievementItem.h"
#include "rewards/AchievementLayer.h"
#include "rewards/AchievementWindow.h"
#include "rewards/CardGame.h"
#include "rewards/OpenBox.h"
#include "rewards/OpenBoxHighType.h"
#include "state/HandBookManager.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/ReadAchievementManage.h"
#include "state/UnlockDFManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIScene.h"

namespace {

using battle_game::Shown;
using battle_game::TextOf;

// Planets passed: 401 (1, 300 gold), then 402 (2, 10 diamonds), the last; airships owned: 101 (1, chest
// 3001 of two airship cards), the only one; skills owned: 201 (5).
constexpr std::string_view kAchievements = R"(<root>
<row id="401" name="p|Planets|Planets" icon="a4" info="p|{0} planets|Conquer {0} planets" type="4" count="1" reward="1,300"/>
<row id="402" name="p|Planets|Planets" icon="a4" info="p|{0} planets|Conquer {0} planets" type="4" count="2" reward="3,10"/>
<row id="101" name="f|Fleet|Fleet" icon="a1" info="f|{0} airships|Own {0} airships" type="1" count="1" reward="2,3001"/>
<row id="201" name="s|Skills|Skills" icon="a2" info="s|{0} skills|Own {0} skills" type="2" count="5" reward="1,100"/>
</root>)";
// Both cards of this chest are of one airship kind, so its contents are certain and the tests can
// name them: {15001, 15001}.
constexpr std::string_view kChests = R"(<root>
<row ID="3001" Key="0" Type="3" Time="0" Number="2|2" Reward="15001"/>
</root>)";
constexpr std::string_view kToastTexts =
    R"(<Achievement><row ID="achievement" Chinese="达成成就" English="Achievement unlocked"/></Achievement>)";

struct AchievementGame {
    // The toast's wording goes in through the constructor because CardGame writes the text table
    // there, ahead of the start.
    card_game::CardGame game{kToastTexts};

    // The tables are written before `startOn`, since the singletons the accessors below use are
    // read only once the game runs.
    AchievementGame() {
        game.test.writeAsset("Xml/成就表.xml", kAchievements);
        game.test.writeAsset("Xml/宝箱表.xml", kChests);
        game.startOn(0);
    }
    ReadAchievementManage& achievements() { return *ReadAchievementManage::_instance; }
    // A planet counts once it is recorded here; no battle is played, so a test can set the count
    // of planets passed directly.
    void pass(const char* planet) { LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(planet); }
    AchievementWindow& toast() { return *AchievementWindow::_instace; }
    // The handbook object is activated before its manager is asked to show anything, and the
    // achievement layer is opened from within the handbook. A test that reads rows without this
    // call would find none started.
    void openPage() {
        UIScene::_instence->HandBookGO->setActive(true);
        HandBookManager::_instance->ShowHandbook();
        HandBookManager::_instance->ShowAchievementLayer();
        game.frame();  // the rows start
    }
    AchievementLayer& page() { return *AchievementLayer::_instance; }
    engine::ListView& list() { return *engine::componentOf<engine::ListView>(page().listView); }
    // `entry` is a position in the list, not an achievement id; after a slide the same position
    // may hold another goal.
    AchievementItem& row(int entry) { return *list().rowAt(entry)->getComponent<AchievementItem>(); }
    std::vector<int> entries() {
        // Ids in the page's own order: the current goal of each type first, then the goals already
        // claimed.
        std::vector<int> ids;
        for (const auto* row : page().itemList) ids.push_back(row->ID);
        return ids;
    }
    int64_t gold() { return PlayerDataManager::_instance->GoldCoin; }
    int diamonds() { return PlayerDataManager::_instance->Diamond; }
    // Sets the stage directly, so the toast's stage rule can be tested without fighting through a
    // battle.
    void stage(Stage_Type type) { StageManager::_instance->state = type; }
};

// Follows one row through the states 1 (reached, can be claimed), 2 (claimed) and 0 (not reached),
// with two goals of the planets type in sequence.
TEST(AchievementPage, AClaimPaysOnceAndTheRowSlidesOnToTheNextGoalOfItsType) {
    AchievementGame a;
    a.pass("1001");
    a.openPage();
    // One goal per type is listed: 402 stays hidden behind 401, although both belong to the
    // planets type.
    EXPECT_EQ(a.entries(), (std::vector<int>{401, 101, 201}));
    AchievementItem& row = a.row(0);
    EXPECT_EQ(row.state, 1);
    EXPECT_EQ(TextOf(row.txt_name), "Planets");
    EXPECT_EQ(TextOf(row.txt_desc), "Conquer 1 planets<color=#5ABEAD> (1/1)</color>");
    EXPECT_EQ(TextOf(row.rewardNum), "300");
    EXPECT_TRUE(engine::componentOf<engine::Button>(row.getBtn)->interactable);

    const int64_t gold = a.gold();
    engine::componentOf<engine::Button>(row.getBtn)->click();
    EXPECT_EQ(a.gold(), gold + 300);
    EXPECT_EQ(row.state, 2);
    EXPECT_TRUE(Shown(row.complete));
    // Scrolling is locked while the row slides and comes back when the slide has ended.
    EXPECT_FALSE(a.list().vertical);
    // Refused: a second press before the row slides on, a press on a goal not reached.
    row.GetReward();
    // Row 2 is goal 201, which needs five skills, so the press pays nothing and adds nothing to
    // `completeList`.
    a.row(2).GetReward();
    EXPECT_EQ(a.gold(), gold + 300);
    EXPECT_EQ(a.achievements().completeList, (std::vector<int>{401}));

    a.game.run(0.6);  // the slide
    EXPECT_TRUE(a.list().vertical);
    EXPECT_EQ(a.entries(), (std::vector<int>{402, 101, 201, 401}));
    // The row object is reused: the reference taken for 401 now shows 402. One planet of two is
    // passed, hence state 0, and `nextId` is -1 because no planets goal follows.
    EXPECT_EQ(row.id, 402);
    EXPECT_EQ(row.state, 0);
    EXPECT_EQ(row.nextId, -1);
    EXPECT_EQ(a.row(3).state, 2);
    EXPECT_EQ(TextOf(a.row(3).txt_desc), "Conquer 1 planets<color=#8C8A8C> (1/1)</color>");
    // Two more planets make three against a goal of two. The progress text isn't capped, so it
    // reads (3/2) once the row is refreshed.
    a.pass("1002");
    a.pass("1003");
    row.RefrshShow();
    EXPECT_EQ(TextOf(row.txt_desc), "Conquer 2 planets<color=#5ABEAD> (3/2)</color>");
    const int diamonds = a.diamonds();
    row.GetReward();
    // The reward "3,10" pays 10 diamonds, where "1,300" above paid 300 gold: the first number
    // picks what is paid, the second how much.
    EXPECT_EQ(a.diamonds(), diamonds + 10);
    a.game.run(0.6);
    EXPECT_EQ(a.entries(), (std::vector<int>{101, 201, 401, 402}))
        << "the type's last goal leaves the current list";
}

TEST(AchievementPage, ACardChestRewardGrantsTheCardsThenDealsThemOnThePagesScreen) {
    AchievementGame a;
    // The airship is unlocked first, so that both cards from the chest count as spare pieces; on a
    // kind not yet owned, the first would go into unlocking it.
    ASSERT_TRUE(UnlockDFManager::_instance->AddDFFragment("15001", 1));
    a.openPage();
    EXPECT_EQ(a.entries(), (std::vector<int>{401, 101, 201}));
    EXPECT_FALSE(Shown(a.row(1).rewardNum));
    EXPECT_EQ(engine::componentOf<engine::Image>(a.row(1).Img_reward)->sprite, "TreasureBox_UI/3001");
    const int pieces = UnlockDFManager::_instance->GetData("15001")->Piece;
    a.row(1).GetReward();
    // The pieces are added by the claim itself, before any card is turned over, so the dealing
    // screen only shows what is already owned.
    EXPECT_EQ(UnlockDFManager::_instance->GetData("15001")->Piece, pieces + 2);
    auto& deal = *engine::componentOf<OpenBox>(a.page().CarPlane);
    EXPECT_TRUE(deal.gameObject().activeSelf());
    EXPECT_EQ(deal.ID, (std::vector<int>{15001, 15001}));
    EXPECT_EQ(deal.type, 3);
    EXPECT_TRUE(deal.isHandBook);
    auto& book = *HandBookManager::_instance->gameObject().getComponent<engine::Animator>();
    // Layer 1 of the handbook's animator carries the chest screen, separate from what the page's
    // rows do.
    EXPECT_EQ(book.currentState(1), "OpenChest");

    a.game.run(0.6);  // the last goal of its type: the row leaves, the claimed goal goes to the end
    EXPECT_EQ(a.entries(), (std::vector<int>{401, 201, 101}));
    // The list has its new order right after the slide; one more frame is run before the moved
    // rows are read.
    a.game.frame();
    EXPECT_EQ(a.row(1).id, 201);
    EXPECT_EQ(a.row(2).id, 101);
    EXPECT_EQ(a.row(2).state, 2);

    // Each look waits 0.7 s, closes the high-quality card's screen if it is up, and presses the
    // open button to go on. The limit of 20 looks, 14 s, turns a screen that never closes into a
    // failed check below rather than an endless loop.
    for (int look = 0; look < 20 && deal.gameObject().activeSelf(); ++look) {
        a.game.run(0.7);
        if (Shown(deal.highTypeGO)) deal.highTypeGO->getComponent<OpenBoxHighType>()->OnClose();
        engine::componentOf<engine::Button>(deal.bt_open)->click();
    }
    EXPECT_EQ(book.currentState(1), "CloseChest");
    a.game.run(0.5);
    EXPECT_FALSE(deal.gameObject().activeSelf());
}

// The ids are handed to the toast directly, without any goal being reached, so only its queue and
// its conditions are tested.
TEST(AchievementToast, AnnouncesEachGoalOnceInTheLaterStagesOnTheMainScreenAndATapOpensThePage) {
    AchievementGame a;
    auto& animator = *a.toast().gameObject().getComponent<engine::Animator>();
    a.toast().ShowWindow({401, 101});
    // Goal 101 is already waiting, so the second call adds 402 alone and the order of arrival is
    // kept.
    a.toast().ShowWindow({101, 402});
    EXPECT_EQ(a.toast().ShowList, (std::vector<int>{401, 101, 402}));
    a.stage(Stage_Type::Distance);
    a.game.run(0.1);
    EXPECT_FALSE(animator.isInState(0, "ShowAchievementWindow")) << "no toast during the approach";
    // The stage now allows a toast, which leaves the covered main screen as the one thing holding
    // it back.
    a.stage(Stage_Type::Shield);
    MainWindow_UI::_MainWindow_UI->is_inMainLayer = false;
    a.game.run(0.1);
    EXPECT_FALSE(animator.isInState(0, "ShowAchievementWindow")) << "none over another screen";
    MainWindow_UI::_MainWindow_UI->is_inMainLayer = true;
    a.game.run(0.1);
    EXPECT_TRUE(animator.isInState(0, "ShowAchievementWindow"));
    EXPECT_EQ(TextOf(a.toast().achievementName), "Planets");
    EXPECT_EQ(TextOf(a.toast().achievementI18n), "Achievement unlocked");
    // After 2.5 s the first toast is over. Its id leaves the list only then, so the head of
    // `ShowList` is the goal on show: 101, "Fleet".
    a.game.run(2.5);
    EXPECT_EQ(TextOf(a.toast().achievementName), "Fleet");
    EXPECT_EQ(a.toast().ShowList, (std::vector<int>{101, 402}));

    a.stage(Stage_Type::Distance);
    a.toast().GoToAchievementLayer();
    EXPECT_FALSE(UIScene::_instence->HandBookGO->activeSelf()) << "not during the approach";
    a.stage(Stage_Type::Over);
    // The tap goes through the toast's own button, and this time the stage lets it open the page
    // and switch off the main screen's canvas.
    engine::componentOf<engine::Button>(a.toast().gameObject().handle())->click();
    EXPECT_TRUE(UIScene::_instence->HandBookGO->activeSelf());
    EXPECT_TRUE(a.page().gameObject().activeSelf());
    EXPECT_TRUE(MainWindow_UI::_MainWindow_UI->is_OpenOtherWindow);
    EXPECT_FALSE(engine::componentOf<engine::Canvas>(MainWindow_UI::_MainWindow_UI->Canvas_An)->enabled());
    // Announcing goals claims none of them, so the page still starts from 401 even though 402 has
    // been queued for a toast.
    EXPECT_EQ(a.entries(), (std::vector<int>{401, 101, 201}));
}

}  // namespace
