/*
 * Plays event offers through a complete game, from their arrival to their settlement. An event
 * added to EventActionDataManage shows up as a toast or a row in EventControlUI; pressing its row
 * slides in EventPlanet, where the offer is taken, left for later or runs out. EventsGame supplies
 * the tables and small helpers that read the state from both sides: pending() asks the data
 * manager, rowIds() and badge() ask the windows. The tests compare the two, because closing a
 * window must leave an event pending while settling it must remove it from both. Animations are
 * passed with run(), time limits with the test clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleGame.h"
#include "data/ReadEventActionData.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "rewards/EventControlUI.h"
#include "rewards/EventList.h"
#include "rewards/EventPlanet.h"
#include "rewards/WatchedVideos.h"
#include "state/EventActionDataManage.h"
#include "state/PlayerDataManager.h"
#include "ui/MainWindow_UI.h"

namespace {

using battle_game::BattleGame;
using battle_game::Shown;
using battle_game::TextOf;

// 21: +500 gold, no time limit, shows a warship; 22: 50 diamonds for a skill, 30 s; 23: a video for
// buff 3002; 24: 40 gold for the missile of airship 15001, 60 s.
constexpr const char* kEventActions = R"(<root>
<row ID="21" button_type="1" button_number="500" Action_type="3" Action_number="0" Time="0"/>
<row ID="22" button_type="4" button_number="50" Action_type="2" Action_number="1" Time="30"/>
<row ID="23" button_type="5" button_number="0" Action_type="8" Action_number="3002" Time="0"/>
<row ID="24" button_type="3" button_number="40" Action_type="1" Action_number="15001" Time="60"/>
</root>)";

// Adds an Event section to the shared battle texts, with a name_ and a text_ row for each event,
// such as name_21 with "Event 21". It goes in before the last closing Root tag, so the shared
// texts must contain one: without it rfind returns npos and insert throws.
std::string Texts() {
    std::string texts(battle_game::kTexts);
    std::string events = "<Event>";
    for (const char* id : {"21", "22", "23", "24"})
        events += std::string("<row ID=\"name_") + id + "\" Chinese=\"n\" English=\"Event " + id +
                  "\"/><row ID=\"text_" + id + "\" Chinese=\"t\" English=\"About " + id + "\"/>";
    texts.insert(texts.rfind("</Root>"), events + "</Event>");
    return texts;
}

struct EventsGame : BattleGame {
    EventsGame() {
        // The tables have to be written before startOn, which starts the game that reads them.
        test.writeAsset("Xml/事件行为表.xml", kEventActions);
        test.writeAsset("Xml/文本表.xml", Texts());
        rewards_screens::WriteWatchedVideos(test);
        startOn(1001);
    }
    // list() and detail() look the instance up on every call instead of keeping a reference, so
    // they also work after restartAfter().
    EventControlUI& list() { return *EventControlUI::_instance; }
    EventPlanet& detail() { return *EventPlanet::_instance; }
    void arrive(int id) { EventActionDataManage::_instance->AddEventActionData(id); }
    void press(const engine::ObjectHandle& button) {
        // A failed ASSERT leaves only this helper, not the calling test, so a test goes on after a
        // refused press and its later checks may fail as well.
        ASSERT_TRUE(engine::componentOf<engine::Button>(button)->click());
    }
    void openList() {
        press(list().eventListButton);
        run(0.5);  // the opening animation
    }
    std::vector<int> rowIds() {
        std::vector<int> ids;
        for (const auto& row : list().eventsystemObj) ids.push_back(row._EventData.ID);
        return ids;
    }
    // Opens the detail window of the listed event and lets it slide in.
    void openDetail(int id) {
        // An id without a row presses nothing and the helper just lets a second pass, so the
        // checks on the detail window are what reveal a missing row.
        for (const auto& row : list().eventsystemObj)
            if (row._EventData.ID == id) press(row.Clone_EventObj);
        run(1);
    }
    // Reads the data manager, not the window, so it shows what is still unsettled even when the
    // list is closed and has no rows.
    std::vector<int> pending() {
        std::vector<int> ids;
        for (const auto& event : EventActionDataManage::_instance->GetEventActionCount())
            ids.push_back(event.ID);
        return ids;
    }
    // The number sits in the button's first child. Reporting a hidden badge as its own word keeps
    // a leftover number in the text from passing as a visible one.
    std::string badge() {
        const engine::GameObject* button = list().eventListButton.get();
        return button->children().front()->activeSelf() ? TextOf(list().eventNumber) : "(hidden)";
    }
    std::string sprite(const engine::ObjectHandle& image) {
        return engine::componentOf<engine::Image>(image)->sprite;
    }
    // Meant for comparison with eventPlane_S and eventPlane_E, the positions of the sliding plane
    // when the list is showing and when the detail is.
    float x(const engine::ObjectHandle& object) { return object->transform().localPosition().x; }
};

TEST(EventWindows, ANewEventToastsWhileTheListIsClosedAndIsARowWhileItIsOpen) {
    EventsGame game;
    EXPECT_EQ(game.badge(), "(hidden)");
    EXPECT_EQ(game.sprite(game.list().eventListButton), game.list().GraySprite);
    // The toast's planet picture is drawn at random; the scripted 6 leads to icon 1006.
    game.test.random().pushInt(6);  // planet 1006
    game.arrive(21);
    ASSERT_EQ(game.list().eventTips.size(), 1u);
    const engine::GameObject* toast = game.list().eventTips[0].get();
    EXPECT_EQ(game.sprite(toast->children().front()->handle()), "TreasureBox_UI/EventIcon/1006");
    EXPECT_EQ(game.badge(), "1");
    EXPECT_EQ(game.sprite(game.list().eventListButton), game.list().YellowSprite);

    game.arrive(24);
    game.run(0.5);  // the newest toast has opened: the older goes
    ASSERT_EQ(game.list().eventTips.size(), 1u);
    EXPECT_NE(game.list().eventTips[0].get(), toast);
    EXPECT_EQ(game.badge(), "2");
    game.run(5);
    // The entry stays in eventTips after its object is destroyed, and its handle then tests false.
    EXPECT_FALSE(game.list().eventTips[0]) << "a toast goes after 5 s";

    game.openList();
    EXPECT_TRUE(Shown(game.list().EventList));
    EXPECT_EQ(game.rowIds(), (std::vector<int>{21, 24}));
    EXPECT_EQ(TextOf(game.list().eventsystemObj[0].Clone_EventObj->findChild("name")->handle()), "Event 21");
    // Opening an open list must not build its rows a second time, which would show here as doubled
    // ids.
    game.list().OpenEventList();  // a toast tapped while it is open
    EXPECT_EQ(game.rowIds(), (std::vector<int>{21, 24}));
    game.arrive(22);
    EXPECT_EQ(game.rowIds(), (std::vector<int>{21, 24, 22}));
    // Either form means no live toast: an empty vector, or a last entry whose object is gone.
    EXPECT_TRUE(game.list().eventTips.empty() || !game.list().eventTips.back()) << "no toast while open";
    EXPECT_EQ(game.badge(), "3");

    // Pressing the mask behind the list closes it. The rows are dropped, but the events remain
    // pending.
    game.press(game.list().Mask);
    game.run(0.5);
    EXPECT_FALSE(Shown(game.list().EventList));
    EXPECT_TRUE(game.list().eventsystemObj.empty());
    EXPECT_EQ(game.pending(), (std::vector<int>{21, 24, 22})) << "closing the list settles nothing";
}

TEST(EventWindows, ATimedRowFlipsShrinksAndGoesWhileAnUntimedOneStays) {
    EventsGame game;
    game.arrive(21);
    game.arrive(22);
    game.openList();
    // A copy of the handle, not a reference into eventsystemObj, because the row is later removed
    // from that vector and the handle must still be there to test false.
    const engine::ObjectHandle timed = game.list().eventsystemObj[1].Clone_EventObj;
    // Event 22 lasts 30 s, so after 15 s the bar stands at 15/30.
    game.test.clock().advance(15);
    game.frame();
    EXPECT_NEAR(engine::componentOf<engine::Image>(timed->findChild("fillamount")->handle())->fillAmount(),
                0.5f, 0.01f);
    game.test.clock().advance(15);
    // Half a second is long enough to see the flip under way and too short for it to finish; the
    // row object has to outlive its time limit until the animation ends.
    game.run(0.5);
    EXPECT_TRUE(timed->getComponent<EventList>()->is_over);
    EXPECT_GT(timed->getComponent<EventList>()->flipAngle, 0.0f);
    EXPECT_TRUE(timed) << "still tipping over";
    game.run(1.5);
    EXPECT_FALSE(timed) << "flipped, shrunk and gone";
    EXPECT_EQ(game.rowIds(), (std::vector<int>{21}));
    EXPECT_EQ(game.badge(), "1");
    // Event 21 has Time 0, which means no limit, so even a whole day does not remove it.
    game.test.clock().advance(86400);
    game.run(1);
    EXPECT_EQ(game.rowIds(), (std::vector<int>{21}));
}

TEST(EventWindows, TheDetailShowsTheOfferAndItsRewardPicture) {
    // The sign of the amount tells a gift from a price: 21 gives 500, while 22 and 24 cost 50 and
    // 40. The picture follows the action: skill 1 and the missile of 15001 come framed with a
    // badge, while the warship and buff 3002 fill the unframed image.
    const struct {
        int event;
        const char* button;
        const char* amount;
        const char* frame;   // "" hidden
        const char* reward;  // the picture in the frame, or of a ship or buff
        const char* badge;   // "" hidden
    } cases[] = {
        {21, "ReceiveButton_1", "+500", "", "TreasureBox_UI/Event/warship", ""},
        {22, "ReceiveButton_1", "-50", "TreasureBox_UI/Event/yellow", "TreasureBox_UI/Event/skill_1",
         "TreasureBox_UI/Event/unlock"},
        {23, "ReceiveButton_AD", "", "", "TreasureBox_UI/Event/buff_2", ""},
        {24, "ReceiveButton_1", "-40", "TreasureBox_UI/Event/blue", "TreasureBox_UI/Missile/15001",
         "TreasureBox_UI/Event/unlock"},
    };
    EventsGame game;
    for (const auto& c : cases) game.arrive(c.event);
    game.openList();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        game.openDetail(c.event);
        EventPlanet& detail = game.detail();
        EXPECT_EQ(TextOf(detail.Name), "Event " + std::to_string(c.event));
        // Comparing each button's visibility with its name checks both that the right one shows
        // and that the other two are hidden.
        for (const engine::ObjectHandle* offer :
             {&detail.ReceiveButton_1, &detail.ReceiveButton_2, &detail.ReceiveButton_AD})
            EXPECT_EQ(Shown(*offer), (*offer)->name() == c.button);
        // The video offer has no price, so its empty amount skips the text check.
        if (*c.amount) {
            EXPECT_EQ(TextOf(detail.ReceiveButton_1->findChild("Currency/Amount")->handle()), c.amount);
        }
        EXPECT_EQ(Shown(detail.BaseImage_type1), *c.frame != 0);
        EXPECT_EQ(Shown(detail.UpImage), *c.badge != 0);
        if (*c.frame) {
            EXPECT_EQ(game.sprite(detail.BaseImage_type1), c.frame);
            EXPECT_EQ(game.sprite(detail.RewardImage), c.reward);
            EXPECT_EQ(game.sprite(detail.UpImage), c.badge);
        } else {
            EXPECT_TRUE(Shown(detail.BaseImage_type2));
            EXPECT_EQ(game.sprite(detail.BaseImage_type2), c.reward);
        }
        EXPECT_TRUE(Shown(detail.BackButton));
        // Going back settles nothing, so the remaining events can still be opened from the same
        // list.
        game.press(detail.BackButton);
        game.run(1);
        EXPECT_EQ(game.x(game.list().eventPlane), game.x(game.list().eventPlane_S)) << "slid back";
    }
}

TEST(EventWindows, ASpendingOfferIsUsableOnlyWhileTheWalletHoldsItsAmount) {
    EventsGame game;
    game.arrive(22);
    game.openList();
    auto& wallet = *PlayerDataManager::_instance;
    // ChangeDiamond takes a difference, so this sets the wallet to exactly 49, one short of the
    // price of 50.
    wallet.ChangeDiamond(49 - wallet.Diamond);
    game.openDetail(22);
    EventPlanet& detail = game.detail();
    const auto& button = *engine::componentOf<engine::Button>(detail.ReceiveButton_1);
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(game.sprite(detail.ReceiveButton_1), detail.Unenough);
    // Looks the text up again on each call, so it gives the colour of that moment, before and
    // after the wallet changes.
    const auto amountColor = [&] {
        return engine::componentOf<engine::Text>(
                   detail.ReceiveButton_1->findChild("Currency/Amount")->handle())
            ->color;
    };
    EXPECT_EQ(amountColor(), glm::vec4(0.91f, 0.27f, 0.38f, 1.0f));
    // Called directly because the disabled button would refuse the click; the method has to check
    // the wallet itself.
    detail.Getreward();
    EXPECT_EQ(wallet.Diamond, 49) << "nothing is taken that the wallet lacks";
    EXPECT_EQ(game.pending(), (std::vector<int>{22}));

    // The 50th diamond makes the offer affordable, since holding exactly the price is enough. No
    // frame runs before the checks, so the open window has to react to the wallet change itself.
    wallet.ChangeDiamond(1);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(game.sprite(detail.ReceiveButton_1), detail.Enough);
    EXPECT_EQ(amountColor(), glm::vec4(0.99f, 0.96f, 0.90f, 1.0f));
    game.press(detail.ReceiveButton_1);
    EXPECT_EQ(wallet.Diamond, 0);
    EXPECT_TRUE(Shown(detail.SureButton));
    EXPECT_TRUE(game.pending().empty());
}

TEST(EventWindows, SettlingRemovesTheEventThenGoesBackToTheListOrClosesItWithTheLast) {
    EventsGame game;
    game.arrive(21);
    game.arrive(23);
    game.openList();
    const int64_t gold = PlayerDataManager::_instance->GoldCoin;
    game.openDetail(21);
    EXPECT_EQ(game.x(game.list().eventPlane), game.x(game.list().eventPlane_E)) << "slid in";
    // The event leaves the data and the list in the same call that pays the gold, before any frame
    // runs.
    game.press(game.detail().ReceiveButton_1);
    EXPECT_GT(PlayerDataManager::_instance->GoldCoin, gold);
    EXPECT_TRUE(Shown(game.detail().diamond)) << "the coins fly";
    EXPECT_EQ(game.pending(), (std::vector<int>{23}));
    EXPECT_EQ(game.rowIds(), (std::vector<int>{23}));
    game.restartAfter(0);
    EXPECT_EQ(game.pending(), (std::vector<int>{23})) << "the removal is saved";

    game.openList();
    game.openDetail(23);
    const int64_t before = PlayerDataManager::_instance->GoldCoin;
    game.press(game.detail().ReceiveButton_AD);
    EXPECT_TRUE(Shown(MainWindow_UI::_MainWindow_UI->AD_Mask));
    // Waits frame by frame for the video to end and its mask to go; the cap of 600 frames makes a
    // video that never answers fail the test instead of hanging it.
    for (int frame = 0; frame < 600 && Shown(MainWindow_UI::_MainWindow_UI->AD_Mask); ++frame) game.frame();
    EXPECT_TRUE(game.log.contains("ADS_ANSWER_1_Event"));
    EXPECT_TRUE(game.pending().empty());
    EXPECT_EQ(PlayerDataManager::_instance->GoldCoin, before) << "a video offer changes no currency";
    EXPECT_TRUE(Shown(game.detail().SureButton));
    // With nothing pending there is no list to go back to, so the slide that follows a settled
    // event ends with the list closed.
    game.run(1.5);
    EXPECT_FALSE(Shown(game.list().EventList)) << "the last event settled: the list closes";
}

TEST(EventWindows, AnOfferThatRunsOutWhileShownIsDiscardedAndALateVideoSettlesNothing) {
    EventsGame game;
    game.arrive(21);
    game.arrive(22);
    game.openList();
    game.openDetail(22);
    EventPlanet& detail = game.detail();
    EXPECT_EQ(TextOf(detail.Remainingtime).substr(0, 3), "00:");
    // The whole 30 s of event 22 pass while its detail window is open, so the receive button has
    // to give way to the discard button in the next frame.
    game.test.clock().advance(30);
    game.frame();
    EXPECT_TRUE(detail.is_over);
    EXPECT_EQ(TextOf(detail.Remainingtime), "00:00");
    EXPECT_TRUE(Shown(detail.DiscardButton));
    EXPECT_FALSE(Shown(detail.ReceiveButton_1));
    // Nobody presses anything here: an expired offer slides back to the list on its own.
    game.run(2);
    EXPECT_EQ(game.x(game.list().eventPlane), game.x(game.list().eventPlane_S)) << "back to the list";

    game.openDetail(21);
    // The answer has the same form as a successful video's, 1 for "Event", but event 21 is a gold
    // offer and no video was started, so it must stay pending.
    detail.VedioCallBack(1, "Event");  // an answer nobody here asked for
    EXPECT_EQ(game.pending(), (std::vector<int>{21}));
    EXPECT_TRUE(Shown(detail.ReceiveButton_1));
}

TEST(EventWindows, LockedEventsHideTheWholeInterface) {
    EventsGame game;
    EventActionDataManage::_instance->LockEvent();
    // Hiding takes both steps here: LockEvent sets the state, and CloseEventsystem is then called
    // on the interface.
    game.list().CloseEventsystem();
    EXPECT_FALSE(Shown(game.list().eventListButton));
    EXPECT_FALSE(Shown(game.list().EventList));
}

}  // namespace
