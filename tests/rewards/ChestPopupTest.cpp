// Chests on the main screen: from the kill that drops one, through its flight into the queue, to its
// pop-up and what it pays; doubling and revealing by a rewarded video; card chests opened early for
// diamonds or free once due; the upgrade offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/ReadChestData.h"
#include "engine/widgets/Button.h"
#include "rewards/ChestGame.h"
#include "rewards/OpenBox.h"
#include "state/PlayerDataGame.h"
#include "state/UnlockDFManager.h"
#include "ui/UIManagerData.h"

namespace {

using chest_game::ChestGame;
using chest_game::Video;

// Seconds a pop-up takes to close; tests run slightly longer before they check that it is hidden.
constexpr double kCloseAnimation = 0.3;
// A watched video needs 0.5 + 1 = 1.5 s, so three seconds leave room for the answer to be handled.
constexpr double kVideo = 3;  // the ad unit loads in 0.5 s and shows for 1 s

// Returns false both for a control without a button and for a button that refuses the click, so a
// test can assert on it without checking for null.
bool Press(const engine::ObjectHandle& control) {
    auto* button = engine::componentOf<engine::Button>(control);
    return button && button->click();
}

// The fallback matches no expected text, so a missing component shows up as a readable mismatch.
std::string TextOf(const engine::ObjectHandle& handle) {
    const auto* text = engine::componentOf<engine::Text>(handle);
    return text ? text->text : "(no text)";
}

// Looks at the whole chain of parents: an object that is active itself but sits under a hidden
// panel doesn't count as shown.
bool Shown(const engine::ObjectHandle& handle) {
    const engine::GameObject* object = handle.get();
    return object && object->activeInHierarchy();
}

// Fragments of an airship kind held so far: the first unlocks it, the rest are spare.
int AirshipCards(const std::string& key) {
    // Unlocking raises the level to 1 and later cards raise the pieces, so the sum counts cards:
    // level 1 with two spare pieces makes 3. An unknown kind gives 0.
    const DFJsonDataStruct* airship = UnlockDFManager::_instance->GetData(key);
    return airship ? airship->Level + airship->Piece : 0;
}

// The airship cards held of each kind in `cards`, in order.
std::vector<int> AirshipCards(const std::vector<int>& cards) {
    // A kind that occurs twice in `cards` gets the same total at both places, which the card chest
    // test relies on.
    std::vector<int> held;
    for (const int card : cards) held.push_back(AirshipCards(std::to_string(card)));
    return held;
}

// An icon exists as soon as its chest is owned, but its button takes no presses until the flying
// copy has landed.
bool Revealed(const BoxList& icon) {
    const auto* button = icon.gameObject().getComponent<engine::Button>();
    return button && button->interactable;
}

// Two restarts frame the payment: the first shows that an unopened chest is saved, the second that
// a collected one doesn't come back.
TEST(ChestPopup, AChestShotFromATransportFliesIntoTheQueueAndPaysOnceAcrossARestart) {
    ChestGame game;
    game.startToMain();
    game.shootDownTransport();
    // The chest is owned the moment it drops; the flight is only for show, so leaving the game
    // during it would not lose the chest from the list.
    ASSERT_EQ(game.owned().size(), 1u);
    // Copied rather than referenced, since the restart below replaces the list it comes from; its
    // OnceID still finds the chest afterwards.
    const ChestData dropped = game.owned().back();
    EXPECT_EQ(dropped.chest_ID, 101);
    EXPECT_TRUE(game.window().isMove);
    ASSERT_TRUE(game.icon(dropped.OnceID));
    EXPECT_FALSE(Revealed(*game.icon(dropped.OnceID))) << "the icon waits for its flight";
    game.run(3);
    EXPECT_FALSE(game.window().isMove);
    EXPECT_TRUE(Revealed(*game.icon(dropped.OnceID)));

    game.restartAfter(60);
    ASSERT_EQ(game.owned().size(), 1u) << "the chest is saved";
    BoxList* icon = game.icon(dropped.OnceID);
    ASSERT_TRUE(icon) << "the bar is rebuilt from the save";
    EXPECT_TRUE(Revealed(*icon));
    BoxPlaneList* popup = game.open(dropped.OnceID);
    ASSERT_TRUE(popup);
    EXPECT_EQ(&popup->gameObject(), game.scene().CoinPlane.get());
    EXPECT_EQ(TextOf(popup->CoinNumber), "5");
    // Read just before the press, so that the gold earned by other means doesn't blur the 5 the
    // chest pays.
    const int64_t gold = game.hub().GoldCoin;
    ASSERT_TRUE(Press(popup->Coin_Sure_Button));
    EXPECT_EQ(game.hub().GoldCoin, gold + 5);
    EXPECT_TRUE(game.owned().empty());
    // The gold is paid and the chest leaves at once, while the pop-up, the mask and the icon go
    // only when the closing animation is over.
    game.run(kCloseAnimation + 0.05);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(game.window().Box_Mask->activeSelf());
    EXPECT_FALSE(game.icon(dropped.OnceID)) << "the icon shrank away";

    game.restartAfter(60);
    EXPECT_TRUE(game.owned().empty());
    EXPECT_TRUE(game.window().boxlist.empty());
}

// Plays the same two chests under each answer of the ad unit, with a new game per case so that no
// gold, chest or notice carries over.
TEST(ChestPopup, AVideoDoublesGoldAndRevealsDiamondsOnlyWhenWatched) {
    struct Case {
        const char* name;
        Video video;
        int64_t gold;  // paid by the gold chest of 5, collected after the video's answer
        int diamonds;  // paid by the diamond chest of 7, closed after the answer
        bool failedNotice;
    };
    const Case cases[] = {
        {"watched", Video::Watched, 10, 7, false},
        {"closed early", Video::ClosedEarly, 5, 0, false},
        {"no ad", Video::NoAd, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChestGame game(c.video);
        game.startToMain();
        // Both chests are queued and landed before either is opened, so one pop-up is tested while
        // another chest waits.
        const int64_t goldChest = game.queue(101);
        const int64_t diamondChest = game.queue(201);

        BoxPlaneList* gold = game.open(goldChest);
        ASSERT_TRUE(gold);
        ASSERT_TRUE(Press(gold->Coin_Double_Button));
        EXPECT_TRUE(game.window().AD_Mask->activeSelf()) << "the wait overlay";
        game.run(kVideo);
        // Only a watched video doubles: 5 becomes 10 and the pop-up remembers it in `Coin_IsAD`.
        EXPECT_EQ(gold->Coin_IsAD, c.gold == 10);
        EXPECT_EQ(game.window().AD_Failed->activeSelf(), c.failedNotice);
        // The overlay stays up only to carry the failure notice; a video closed early takes it
        // down without one.
        EXPECT_EQ(game.window().AD_Mask->activeSelf(), c.failedNotice);
        EXPECT_EQ(TextOf(gold->CoinNumber), std::to_string(c.gold));
        const int64_t before = game.hub().GoldCoin;
        // A doubled chest is collected with its own button. The other cases use the plain one,
        // which still works with the failure notice up.
        ASSERT_TRUE(Press(c.gold == 10 ? gold->Coin_SureAD_Button : gold->Coin_Sure_Button));
        EXPECT_EQ(game.hub().GoldCoin - before, c.gold);
        game.run(kCloseAnimation + 0.05);

        BoxPlaneList* diamonds = game.open(diamondChest);
        ASSERT_TRUE(diamonds);
        EXPECT_EQ(TextOf(diamonds->DiamondNumber), "7~7") << "the table's range until the video";
        ASSERT_TRUE(Press(diamonds->Diamond_OpenAD_Button));
        game.run(kVideo);
        const int before2 = game.hub().Diamond;
        // Closing is what collects a diamond chest: once revealed it pays 7 and leaves, otherwise
        // it pays nothing and keeps its place in the queue.
        diamonds->DiamondCloseButton();
        EXPECT_EQ(game.hub().Diamond - before2, c.diamonds);
        EXPECT_EQ(game.owned().size(), c.diamonds ? 0u : 1u) << "an unopened diamond chest stays";
        game.run(kCloseAnimation + 0.05);
    }
}

// The doubled chest's pop-up and the offline earnings are closed by the same mask, so what is left
// of the first must not decide what a tap does to the second.
TEST(ChestPopup, ATapAfterADoubledChestPaysNothingMoreAndKeepsTheOfflineEarnings) {
    ChestGame game;
    game.startToMain();
    BoxPlaneList* gold = game.open(game.queue(101));
    ASSERT_TRUE(gold);
    ASSERT_TRUE(Press(gold->Coin_Double_Button));
    game.run(kVideo);
    ASSERT_TRUE(gold->Coin_IsAD);
    ASSERT_TRUE(Press(gold->Coin_SureAD_Button));
    game.run(kCloseAnimation + 0.05);
    // The earnings are offered only after the chest's pop-up has finished closing, so the next tap
    // on the mask meets them alone.
    UIManagerData::Instence->OfflineRevenue(1234);
    const int64_t before = game.hub().GoldCoin;

    ASSERT_TRUE(Press(game.window().Box_Mask));
    game.run(kCloseAnimation + 0.05);
    EXPECT_EQ(game.hub().GoldCoin, before) << "the doubled chest is not paid again";
    ASSERT_TRUE(game.scene().OfflinePlane->activeSelf()) << "the earnings are still offered";
    // Collecting still pays the full 1234, which shows that the tap neither spent nor dropped the
    // earnings.
    ASSERT_TRUE(player_data::Collect(game.scene()));
    EXPECT_EQ(game.hub().GoldCoin, before + 1234);
}

// The second chest starts 0.1 s after the first, well within its flight, so the two flights
// overlap and each must finish with its own icon.
TEST(ChestPopup, TwoChestsFlyingAtOnceEachLandAndLeaveNoCopyBehind) {
    ChestGame game;
    game.startToMain();
    // The starting points lie on opposite sides of the planet, so the two copies take different
    // paths to the bar.
    const glm::vec3 planet = PlanetView::_Instance->gameObject().transform().position();
    ReadChestManage::_instance->AddBoxAct(101, planet + glm::vec3(2, 1, 0));
    game.run(0.1);
    ReadChestManage::_instance->AddBoxAct(201, planet + glm::vec3(-2, 1, 0));
    ASSERT_EQ(game.owned().size(), 2u);
    game.run(3);
    EXPECT_FALSE(game.window().isMove);
    for (const ChestData& chest : game.owned()) {
        ASSERT_TRUE(game.icon(chest.OnceID));
        EXPECT_TRUE(Revealed(*game.icon(chest.OnceID)));
    }
    size_t copies = 0;
    // `targe_Move` belongs to the parent and is not a copy. Children already destroyed but still
    // listed are left out too, so only copies that would stay on screen are counted.
    for (const engine::GameObject* child : game.window().Box_Parent->children())
        copies += child != game.window().targe_Move.get() && !child->isDestroyed();
    EXPECT_EQ(copies, 0u) << "a flying copy stayed behind";
}

// Goes through the offer twice: first without the airship, where 20 diamonds stay untouched, then
// with it, where one upgrade costs 5 and a second is refused.
TEST(ChestPopup, AnUpgradeOfferForAnAirshipNotOwnedTakesNoDiamonds) {
    ChestGame game;
    game.startToMain();
    game.hub().ChangeDiamond(20);
    const int64_t offer = game.queue(701);  // one level of airship 15001, up to level 2

    BoxPlaneList* popup = game.open(offer);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup->MissileLevel), "L0");
    popup->MissileUpLevel();
    EXPECT_EQ(game.hub().Diamond, 20) << "nothing to upgrade, nothing paid";
    // Closing an unused offer keeps it in the queue, so it can be opened again once the airship is
    // owned.
    popup->MissilePlaneClose();
    game.run(kCloseAnimation + 0.05);
    EXPECT_EQ(game.owned().size(), 1u) << "the offer stays";

    ASSERT_TRUE(UnlockDFManager::_instance->AddDFFragment("15001", 1));
    // Opened anew to pick up the airship just unlocked: level 1 now, and the price of 5 comes from
    // the table row of level 2.
    popup = game.open(offer);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup->MissileLevel), "L1");
    EXPECT_EQ(popup->MissileUpDiam, 5);
    popup->MissileUpLevel();
    EXPECT_EQ(game.hub().Diamond, 15);
    EXPECT_EQ(UnlockDFManager::_instance->GetData("15001")->Level, 2);
    EXPECT_EQ(TextOf(popup->MissileLevel), "L2");
    popup->MissileUpLevel();
    EXPECT_EQ(game.hub().Diamond, 15) << "the offer is used up";
    popup->MissilePlaneClose();
    EXPECT_TRUE(game.owned().empty()) << "a used offer leaves the queue when closed";
}

TEST(CardChest, OpeningEarlyCostsADiamondPerStartedQuarterHour) {
    // The time left is divided by 900 s and rounded up: 900 s is one quarter, 901 s already two,
    // and eight hours are 28800 / 900 = 32. A chest that is due costs 0.
    const std::pair<float, int64_t> prices[] = {{1, 1}, {900, 1}, {901, 2}, {8 * 3600, 32}, {0, 0}};
    for (const auto& [left, price] : prices)
        EXPECT_EQ(BoxPlaneList::CardOpeningPrice(left), price) << left << " s left";
}

TEST(CardChest, OpensEarlyForExactlyItsPriceGrantingAndDealingItsCardsOnce) {
    ChestGame game;
    game.startToMain();
    const int64_t chest = game.queue(301);  // two airship cards, due in ten minutes
    // The cards are fixed when the chest is queued, not when it is opened, so they can be read
    // here. The copy is needed because the chest leaves the list on opening.
    const std::vector<int> cards = game.owned().back().reward_list;
    ASSERT_EQ(cards.size(), 2u);
    const std::vector<int> before = AirshipCards(cards);

    BoxPlaneList* popup = game.open(chest);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup->CarNumber), "2");
    EXPECT_EQ(TextOf(popup->title), "pop_missilebox_name2") << "a table chest of the big kind";
    EXPECT_TRUE(Shown(popup->Car_UseDiamond_Open));
    EXPECT_FALSE(Shown(popup->Car_Free_Open));
    // Ten minutes less the three seconds of flight is still within the first quarter hour, so the
    // price is one diamond.
    EXPECT_EQ(popup->Car_NowDiamond, 1);
    EXPECT_EQ(TextOf(popup->Car_UpDiamond), "1");

    // The purse is empty at this point, so the opening must be refused with nothing changed.
    popup->CarUseDiamondOpen();
    EXPECT_EQ(game.owned().size(), 1u) << "no diamonds, no opening";
    EXPECT_TRUE(game.mask().Holds(popup->gameObject())) << "the pop-up stays open";

    game.hub().ChangeDiamond(1);
    popup->CarUseDiamondOpen();
    EXPECT_EQ(game.hub().Diamond, 0);
    EXPECT_TRUE(game.owned().empty());
    std::vector<int> expected;
    // Each place expects the cards held before plus every card of that kind in the chest: if both
    // cards are of one kind, both places grow by 2.
    for (size_t k = 0; k < cards.size(); ++k)
        expected.push_back(before[k] + static_cast<int>(std::ranges::count(cards, cards[k])));
    EXPECT_EQ(AirshipCards(cards), expected) << "one fragment per card";
    auto* deal = engine::componentOf<OpenBox>(popup->CarPlane);
    ASSERT_TRUE(deal);
    EXPECT_TRUE(deal->gameObject().activeInHierarchy());
    EXPECT_EQ(deal->ID, cards) << "the screen deals exactly the cards granted";
    EXPECT_EQ(deal->type, ChestType::AirshipCards);

    // The pop-up object is still there after the chest has gone, so it is pressed again with a
    // diamond in hand to show that the opening can't be repeated.
    game.hub().ChangeDiamond(1);
    popup->CarUseDiamondOpen();
    EXPECT_EQ(game.hub().Diamond, 1) << "a chest that has left costs nothing";
    EXPECT_EQ(AirshipCards(cards), expected) << "and grants nothing more";
    // The restart checks that the save holds the same result: no chest, and the cards granted
    // exactly once.
    game.restartAfter(1);
    EXPECT_TRUE(game.owned().empty());
    EXPECT_EQ(AirshipCards(cards), expected);
}

// Uses two chests of airship cards: one is closed unopened and must stay, the other becomes due
// while its pop-up is open.
TEST(CardChest, TurnsFreeOnceDueEvenWithItsPopUpOpenAndThenCostsNothing) {
    ChestGame game;
    std::string chests = chest_game::Chests();
    chests.insert(chests.rfind("</root>"),
                  R"(<row ID="321" Key="0" Type="3" Time="5" Number="1|1" Reward="15051|50;15051|50"/>
)");
    // Written over the table from the fixture's constructor, and before the start, so that the
    // game loads the added row. Both of its possible rewards are airship 15051, so whichever is
    // drawn, the card is known.
    game.rewards.test.writeAsset("Xml/宝箱表.xml", chests);
    game.startToMain();
    game.hub().ChangeDiamond(5);
    const int64_t drop = game.queue(311);  // a battle drop: of the small kind
    BoxPlaneList* popup = game.open(drop);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(popup->title), "pop_missilebox_name");
    // Closing by the mask only puts the pop-up away; for a card chest it neither opens nor
    // discards anything.
    game.mask().Close();
    game.run(kCloseAnimation + 0.05);
    EXPECT_EQ(game.owned().size(), 1u) << "a tap on the mask keeps the chest";

    // The time runs from when the chest is made: 5 s less the 3 s that `queue` plays leaves two.
    const int64_t chest = game.queue(321);  // due two seconds after it lands
    popup = game.open(chest);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shown(popup->Car_UseDiamond_Open));
    // The extra quarter second lets the countdown make a pass after the due time; the buttons
    // change on such a pass, without the pop-up being reopened.
    game.run(2.25);
    EXPECT_TRUE(Shown(popup->Car_Free_Open)) << "the next pass after it is due";
    EXPECT_FALSE(Shown(popup->Car_UseDiamond_Open));
    EXPECT_EQ(TextOf(popup->CarRemainingTime), "00:00:00");

    const int before = AirshipCards("15051");
    ASSERT_TRUE(Press(popup->Car_Free_Open));
    // The five diamonds would have covered the early price, so an unchanged purse shows that the
    // free path was taken.
    EXPECT_EQ(game.hub().Diamond, 5);
    EXPECT_EQ(AirshipCards("15051"), before + 1);
    EXPECT_EQ(game.owned().size(), 1u) << "only the opened chest left the queue";
}

}  // namespace
