// The chest queue of the main screen: its count, its slide open and closed, the icons it shows and the
// timed chests it lets expire.
#include <gtest/gtest.h>

#include "battle/StageManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "rewards/BoxAction.h"
#include "rewards/ChestGame.h"

namespace {

using chest_game::ChestGame;

// The open list hangs 85 units below kClosedY for each row it makes room for, so this one number
// shows both whether the list is open and how long it is.
float ListY() {
    return BoxAction::_instance->listParent->transform().localPosition().y;
}

engine::Button& Toggle() {
    return *engine::componentOf<engine::Button>(BoxAction::_instance->onButton);
}

TEST(ChestQueue, TheListCountsItsChestsSlidesOpenAndClosedAndWaitsForAFlight) {
    ChestGame game;
    game.startToMain();
    StageManager::_instance->SetStage(Stage_Type::Shield);
    game.run(0.1);
    BoxAction& queue = *BoxAction::_instance;
    EXPECT_FALSE(queue.listGO->activeSelf()) << "no chest, no list";
    EXPECT_FALSE(queue.onButton->activeSelf());
    EXPECT_FLOAT_EQ(ListY(), BoxAction::kClosedY);

    for (int i = 0; i < 3; ++i) game.queue(101);
    EXPECT_TRUE(queue.listGO->activeSelf());
    EXPECT_EQ(engine::componentOf<engine::Text>(queue.boxNum)->text, "3");
    // Three rows of 85 units put the open list 255 below kClosedY, and no frame runs between the
    // adding and this check.
    EXPECT_FLOAT_EQ(ListY(), BoxAction::kClosedY - 3 * 85) << "a new chest moves the open list at once";

    ASSERT_TRUE(Toggle().click());
    EXPECT_FALSE(queue._btnIsSelect);
    EXPECT_FLOAT_EQ(engine::componentOf<engine::Image>(queue.onButton)->color.a, 0.5f);
    // At 820 units a second the 255 units take about 0.31 s, so 0.2 s is still inside the slide
    // and the further 0.15 s ends it.
    game.run(0.2);
    EXPECT_FALSE(Toggle().click()) << "no press during the slide";
    game.run(0.15);  // 255 units at 820 a second
    EXPECT_FLOAT_EQ(ListY(), BoxAction::kClosedY);
    EXPECT_TRUE(Toggle().interactable);

    ReadChestManage::_instance->AddBoxAct(101);
    ASSERT_TRUE(game.window().isMove);
    // The button accepts this click, being interactable again; it is the queue that leaves
    // _btnIsSelect alone while a chest is moving.
    ASSERT_TRUE(Toggle().click());
    EXPECT_FALSE(queue._btnIsSelect) << "a press while a chest flies in is ignored";
    game.run(3);
    ASSERT_TRUE(Toggle().click());
    EXPECT_TRUE(queue._btnIsSelect);
}

TEST(ChestQueue, OnlyTenIconsShowAndATimedGoldChestExpiresAndReplacesTheLastOne) {
    ChestGame game;
    game.startToMain();
    StageManager::_instance->SetStage(Stage_Type::Soldier);
    for (int i = 0; i < 11; ++i) ReadChestManage::_instance->AddBoxAct(101);
    const int64_t firstGold = game.queue(401);
    ASSERT_EQ(game.owned().size(), 12u);
    const auto& icons = BoxAction::_instance->listParent->children();
    ASSERT_EQ(icons.size(), 12u);
    EXPECT_EQ(engine::componentOf<BoxList>(icons[0]->handle())->_chestData.OnceID, firstGold)
        << "the timed gold chest goes first";
    // Icon 0 is the gold chest, so icons 1 to 9 fill the other nine places, while 10 and 11 belong
    // to owned chests but stay hidden.
    for (size_t i = 1; i < icons.size(); ++i) EXPECT_EQ(icons[i]->activeSelf(), i < 10) << "icon " << i;
    // Twelve rows would take 1020 units; the list stops at 850.
    EXPECT_FLOAT_EQ(ListY(), BoxAction::kClosedY - 10 * 85) << "room for ten rows";

    ReadChestManage::_instance->AddBoxAct(401);
    game.run(3);
    ASSERT_EQ(game.owned().size(), 12u);
    // The newest chest is last in owned(), although a timed gold chest comes first among the
    // icons.
    const int64_t secondGold = game.owned().back().OnceID;
    EXPECT_FALSE(game.icon(firstGold)) << "one timed gold chest at a time";
    EXPECT_FALSE(ReadChestManage::_instance->GetChestData(firstGold));
    ASSERT_TRUE(game.icon(secondGold));

    // One second past the 300 makes the expiry certain, and the short run gives the queue frames
    // in which to notice it.
    game.rewards.test.clock().advance(301);
    game.run(0.5);
    EXPECT_FALSE(ReadChestManage::_instance->GetChestData(secondGold)) << "its five minutes are over";
    EXPECT_FALSE(game.icon(secondGold));
    EXPECT_EQ(game.owned().size(), 11u);
}

}  // namespace
