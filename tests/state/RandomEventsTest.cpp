// Random events: the planet's conditions, the pending events they start with their planets and expiry,
// the button rewards, and the timed event buffs, saved and restored.
#include <gtest/gtest.h>

#include <vector>

#include "data/PlanentDataMaganer.h"
#include "data/ReadEventActionData.h"
#include "engine/widgets/Button.h"
#include "rewards/EventControlUI.h"
#include "rewards/EventPlanet.h"
#include "state/EventActionDataManage.h"
#include "state/EventDataManage.h"
#include "state/PlayerDataManager.h"
#include "state/RewardsGame.h"

namespace {

using namespace DataStruct::Event_Type;
using rewards_game::RewardsGame;

// Looks the instance up at each call, so it stays usable after a restart has built new managers; a
// kept reference would not. It needs a started game.
EventActionDataManage& Events() {
    return *EventActionDataManage::_instance;
}

// The fight on planet 1001 has begun: its conditions 11, 12 and 13 are tracked.
void FightOn1001() {
    // The planet is selected first because InitEventLogData takes no argument and tracks the
    // conditions of the planet in use.
    PlanentDataMaganer::_instance->SetUsedPlanetData(1001);
    Events().InitEventLogData();
}

// Events whose time has run out are not among the ids, which the tests below use to observe
// expiry.
std::vector<int> PendingIds() {
    std::vector<int> ids;
    for (const auto& event : Events().GetEventActionCount()) ids.push_back(event.ID);
    return ids;
}

TEST(RandomEvents, AMetConditionStartsItsEventOnARandomPlanetAndBothAreSaved) {
    RewardsGame game;
    game.start();
    FightOn1001();
    ASSERT_EQ(Events()._eventLogDataList.size(), 3u);
    // Condition 11 asks for 5 and its reports add up: 2 + 2 = 4 starts nothing, and the 1 that
    // follows meets it.
    Events().AddEventLogCompleteNumber(ESCAPE_CAPSULE_NO_BOOM, 2);
    Events().AddEventLogCompleteNumber(ESCAPE_CAPSULE_NO_BOOM, 2);
    EXPECT_TRUE(PendingIds().empty());
    // Queued before the report that meets the condition, because the planet is drawn during that
    // call.
    game.random().pushInt(6);  // the planet: 1001 + 5 of 1..60
    Events().AddEventLogCompleteNumber(ESCAPE_CAPSULE_NO_BOOM, 1);
    ASSERT_EQ(PendingIds(), (std::vector<int>{21}));
    EXPECT_EQ(Events()._eventActionDataList[0].planet_id, "1006");
    EXPECT_EQ(Events()._completeLogData, (std::vector<int>{11}));

    game.restartAfter(3600);
    ASSERT_EQ(PendingIds(), (std::vector<int>{21}));  // no time limit: it waits
    EXPECT_EQ(Events()._eventActionDataList[0].planet_id, "1006");
    // Tracking is built anew from the planet's row, so finding two conditions shows that the
    // completed id 11 was restored from the save.
    FightOn1001();
    EXPECT_EQ(Events()._eventLogDataList.size(), 2u) << "a met condition is tracked no more";
}

TEST(RandomEvents, ConditionsCountByKind) {
    RewardsGame game;
    game.start();
    FightOn1001();
    // Positions follow the planet's Event_ID list 11|12|13, so index 1 is condition 12. The
    // reference holds only while that list is not rebuilt.
    auto& fewLeft = Events()._eventLogDataList[1];
    // At most 10 inhabitants left: 12 is not met, 9 is.
    Events().AddEventLogCompleteNumber(PLANET_PEOPLE_SURPLUS, 12);
    // This kind keeps the latest report instead of a sum: 12, then 9, which is within the limit of
    // 10.
    EXPECT_EQ(fewLeft.complete_number, 12);
    EXPECT_TRUE(PendingIds().empty());
    Events().AddEventLogCompleteNumber(PLANET_PEOPLE_SURPLUS, 9);
    EXPECT_EQ(PendingIds(), (std::vector<int>{22}));

    // Three transports spared within 60 s: a report after the window restarts it with that report.
    auto& transports = Events()._eventLogDataList[2];
    Events().AddEventLogCompleteNumber(TRANSPORT_SHIP_NO_BOOM, 2);
    // One second past the window of 60, so the count is 2 and not 2 + 2 = 4, which would have met
    // the 3. It also outlasts the 30 s of event 22.
    game.test.clock().advance(61);
    Events().AddEventLogCompleteNumber(TRANSPORT_SHIP_NO_BOOM, 2);
    EXPECT_EQ(transports.complete_number, 2);
    EXPECT_FALSE(transports.is_complete);

    // While its event is pending a condition's progress goes back to 0 and starts nothing more.
    Events().AddEventActionData(23);
    Events().AddEventLogCompleteNumber(TRANSPORT_SHIP_NO_BOOM, 5);
    EXPECT_EQ(transports.complete_number, 0);
    EXPECT_EQ(PendingIds(), (std::vector<int>{23})) << "22 ran out in its 30 s";
    // A locked event list makes no progress.
    Events().LockEvent();
    // 9 would be enough for condition 11, which needs 5, so the 0 can only come from the lock.
    Events().AddEventLogCompleteNumber(ESCAPE_CAPSULE_NO_BOOM, 9);
    EXPECT_EQ(Events()._eventLogDataList[0].complete_number, 0);
}

TEST(RandomEvents, TimedEventsRunOutAndButtonsPayOrCost) {
    RewardsGame game;
    game.start();
    // Added before the events start; its own list must then follow without the test calling it.
    auto& list = game.engine().createObject("EventControlUI").addComponent<EventControlUI>();
    Events().AddEventActionData(21);
    Events().AddEventActionData(22);
    Events().AddEventActionData(22);  // one pending event per action
    EXPECT_EQ(list._eventActionDataList.size(), 2u) << "the badge's count";
    game.test.clock().advance(29);
    EXPECT_EQ(Events()._eventActionDataList[1].GetRemainingTime(), 1);
    // Uncapped, the remaining time would be 1 + 3600 = 3601 seconds.
    game.test.clock().setLocal(game.test.clock().localNow().addSeconds(-3600));  // set back an hour
    EXPECT_EQ(Events()._eventActionDataList[1].GetRemainingTime(), 30) << "never more than its time";
    // Lands exactly 30 s after the start (29 - 3600 + 3601), so an event is already over when its
    // remaining time reaches 0.
    game.test.clock().setLocal(game.test.clock().localNow().addSeconds(3601));
    EXPECT_EQ(PendingIds(), (std::vector<int>{21}));

    auto& wallet = *PlayerDataManager::_instance;
    wallet.ChangeDiamond(10);
    Events()._eventActionDataList[0].GetButtonReward();
    // Event 22 has run out of the list, so its data is filled from the table again. Its button
    // costs 5 diamonds, leaving 10 - 5, while event 21 paid the 500 gold.
    EventActionData spend;
    spend.InitActionData(22);
    spend.GetButtonReward();
    EXPECT_EQ(wallet.GoldCoin, 500);
    EXPECT_EQ(wallet.Diamond, 5);
    Events().RemoveEventActionData(21);
    game.restartAfter(0);
    EXPECT_TRUE(PendingIds().empty());
}

TEST(RandomEvents, TheDetailWindowsSpendButtonFollowsTheWallet) {
    RewardsGame game;
    game.start();
    auto& object = game.engine().createObject("EventPlanet");
    auto& window = object.addComponent<EventPlanet>();
    auto& receive = game.engine().createObject("Receive").addComponent<engine::Button>();
    window.ReceiveButton_1 = receive.gameObject().handle();
    window.dataStruct = *ReadEventActionData::_instance->GetData(23);  // spends 40 gold
    auto& wallet = *PlayerDataManager::_instance;
    // The button is read straight after each change, with no frame in between. The price is 40, so
    // 39 disables it, exactly 40 enables it and 39 disables it again.
    wallet.ChangeGold(39);
    EXPECT_FALSE(receive.interactable);
    wallet.ChangeGold(1);
    EXPECT_TRUE(receive.interactable);
    wallet.ChangeGold(-1);
    EXPECT_FALSE(receive.interactable);
}

TEST(EventBuffs, ExtendedFromTheirEndOrFromNowOnceOverAndKeptAcrossRestarts) {
    RewardsGame game;
    game.start();
    auto& buffs = *EventDataManage::_instance;
    // Drops the start-up's own save lines, so that any line found afterwards would come from the
    // unknown buff 9999.
    game.log.clear();
    buffs.AddEventBuff(9999);
    EXPECT_TRUE(game.log.after("SAVE DATA:").empty());
    buffs.AddEventBuff(701);
    buffs.AddEventBuff(701);
    ASSERT_EQ(buffs._save_list.size(), 1u);
    // Two boosts of 300 s join into one entry of 600 s. Only the time adds up: the strength stays
    // 10000 / 10000 = 1.
    EXPECT_EQ(buffs.GetBuffData(701)->RemainingTime(), 600);
    EXPECT_EQ(buffs._buff_list.at(DataStruct::ALL_COIN_UP), 1.0f);

    game.restartAfter(100);
    auto& restored = *EventDataManage::_instance;
    ASSERT_NE(restored.GetBuffData(701), nullptr);
    // The tolerance leaves room for the frame that start() runs after the restart.
    EXPECT_NEAR(restored.GetBuffData(701)->RemainingTime(), 500, 0.1);
    EXPECT_TRUE(restored._buff_list.contains(DataStruct::ALL_COIN_UP));

    // Over, though not yet removed: a new boost runs its whole Duration from now.
    game.test.clock().advance(700);
    EXPECT_TRUE(restored.GetBuffData(701)->IsOverdue());
    restored.AddEventBuff(701);
    EXPECT_EQ(restored.GetBuffData(701)->RemainingTime(), 300);

    restored.DeleBuffData(701);
    EXPECT_TRUE(restored._buff_list.empty());
    restored.AddEventBuff(701);
    // 400 s is more than the 300 s of the fresh boost, so it ends while the game is closed.
    game.restartAfter(400);
    EXPECT_EQ(EventDataManage::_instance->GetBuffData(701), nullptr) << "a buff over is dropped at the start";
    EXPECT_TRUE(EventDataManage::_instance->_buff_list.empty());
}

}  // namespace
