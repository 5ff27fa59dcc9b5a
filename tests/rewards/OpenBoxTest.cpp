/*
 * Checks the screen that deals out the cards of an opened chest. CardScreen builds it under the
 * main canvas of a running game, and Deal starts the sequence: a card is shown large, flies into
 * the grid and is followed by the next without a tap. A high card interrupts this with a detail
 * card that must be closed first. When the last card has landed, a tap clears the grid and plays
 * the closing state on the canvas animator. The tests depend on this timing, so the seconds they
 * run are chosen to fall between two steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ReadChestData.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Slider.h"
#include "rewards/CardGame.h"
#include "rewards/CardScreenScene.h"
#include "rewards/OpenBox.h"
#include "rewards/OpenBoxHighType.h"
#include "ui/MainWindow_UI.h"

namespace {

using battle_game::Shown;
using battle_game::TextOf;

// Gives a readable word for a missing Image, so a wrong object shows up as a failed comparison
// instead of a null dereference.
std::string SpriteOf(const engine::ObjectHandle& handle) {
    const auto* image = engine::componentOf<engine::Image>(handle);
    return image ? image->sprite : "(no image)";
}

// A card screen on the main canvas, closing with the canvas's "CloseChestUI".
struct CardScreen {
    card_game::CardGame game;
    engine::GameObject* screen = nullptr;
    OpenBox* deal = nullptr;

    CardScreen() {
        game.startOn(0);
        engine::GameObject& canvas = *MainWindow_UI::_MainWindow_UI->Canvas_An.get();
        // The closing state plays on the canvas animator and not on the screen itself, so the
        // tests look for it in layer 3 of game.canvas().
        screen = &BuildCardScreen(game.engine(), canvas, game.canvas(), "CloseChestUI");
        deal = screen->getComponent<OpenBox>();
    }
    // The result of the click is dropped on purpose, since several tests tap when nothing may
    // happen.
    void tap() { engine::componentOf<engine::Button>(deal->bt_open)->click(); }
    size_t dealt() const { return deal->_unit.size(); }
    // The picture of each dealt card, in grid order.
    std::vector<std::string> pictures() const {
        std::vector<std::string> found;
        // A card has two pictures: its own Image and the one in this child, which shows the card's
        // content.
        for (const auto& card : deal->_unit) found.push_back(SpriteOf(card->findChild("图片")->handle()));
        return found;
    }
    OpenBoxHighType& detail() { return *deal->highTypeGO->getComponent<OpenBoxHighType>(); }
    engine::Animator& chest(const engine::ObjectHandle& sp) {
        return *engine::componentOf<engine::Animator>(sp);
    }
};

TEST(OpenBox, DealsLowCardsInOrderOnItsOwnAndATapAfterTheLastClosesTheScreen) {
    CardScreen s;
    s.deal->Deal({1, 2, 4, 5, 1}, ChestType::SkillCards, 8001);
    EXPECT_TRUE(s.screen->activeSelf());
    EXPECT_EQ(s.deal->BoxType, 2);
    EXPECT_TRUE(Shown(s.deal->sp2));
    EXPECT_FALSE(Shown(s.deal->sp1));
    EXPECT_EQ(s.chest(s.deal->sp2).currentState(1), "dakai");
    EXPECT_EQ(s.dealt(), 1u);
    // Reveal, 0.9 s for the first card (0.6 s after), a 0.3 s flight, then the next card: at 1.2 s, 2.1 s,
    // 3.0 s and 3.9 s, each a frame sooner than the last (a flight steps in the frame it is made).
    struct Step {
        double at;
        size_t dealt;
    };
    // Each deal is checked from both sides, such as one card at 1.1 s and two at 1.3 s around the
    // deal at 1.2 s. The later checks before a deal keep 0.15 s of distance, because the deals
    // come gradually earlier.
    const Step steps[] = {{1.1, 1}, {1.3, 2}, {2.0, 2}, {2.2, 3}, {2.85, 3}, {3.1, 4}, {3.75, 4}, {3.95, 5}};
    double now = 0;
    for (const Step& step : steps) {
        // The steps hold times since Deal, so only the difference from the previous step is run.
        s.game.run(step.at - now);
        now = step.at;
        EXPECT_EQ(s.dealt(), step.dealt) << "at " << step.at << " s";
    }
    EXPECT_EQ(s.chest(s.deal->sp2).currentState(1), "dianji");
    const std::vector<std::string> inOrder = {
        "TreasureBox_UI/Skill/skill_a_2", "TreasureBox_UI/Skill/skill_b_2", "TreasureBox_UI/Skill/skill_d_2",
        "TreasureBox_UI/Skill/skill_e_2", "TreasureBox_UI/Skill/skill_a_2"};
    EXPECT_EQ(s.pictures(), inOrder);
    EXPECT_EQ(SpriteOf(s.deal->_unit[1]->handle()), "TreasureBox_UI/OpenBox/2");
    EXPECT_TRUE(Shown(s.deal->typeImg));  // the last card is still big

    s.tap();  // before the last flight: nothing listens yet
    EXPECT_TRUE(s.deal->_unit.size() == 5 && !s.deal->is_Click);
    // One second covers the last card's 0.6 s on show and its 0.3 s flight; from then on a tap
    // closes the screen.
    s.game.run(1.0);
    EXPECT_FALSE(Shown(s.deal->typeImg));
    for (const auto& card : s.deal->_unit) EXPECT_EQ(card->getComponent<engine::Image>()->color.a, 1.0f);
    s.tap();
    EXPECT_TRUE(s.deal->_unit.empty());
    EXPECT_EQ(s.game.canvas().currentState(3), "CloseChestUI");
    // The tap empties the grid at once, but the screen stays active until the closing animation
    // has played.
    s.game.run(0.5);
    EXPECT_FALSE(s.screen->activeSelf());
    s.tap();  // a closed screen closes once
    EXPECT_EQ(s.game.canvas().plays().back().state, "CloseChestUI");
}

TEST(OpenBox, AHighCardWaitsForItsDetailCardAndTapsMeanwhileDoNothing) {
    CardScreen s;
    s.deal->Deal({3, 1}, ChestType::SkillCards, 8001);
    EXPECT_TRUE(s.deal->isHighType);
    EXPECT_EQ(s.deal->curType, 3);
    // isHighType is set from the deal until the detail card appears, between 0.55 and 0.65 s, and
    // a tap in that time must not deal card 1.
    s.deal->OnOpen();  // a tap while the detail card is prepared
    EXPECT_EQ(s.dealt(), 1u);
    s.game.run(0.55);
    EXPECT_FALSE(Shown(s.deal->highTypeGO));
    s.game.run(0.1);
    EXPECT_TRUE(Shown(s.deal->highTypeGO));
    EXPECT_FALSE(s.deal->isHighType);
    EXPECT_EQ(TextOf(s.detail().nameTxt), "Skill three");
    EXPECT_EQ(TextOf(s.detail().typeTxt), "Rare skill");
    EXPECT_EQ(TextOf(s.detail().descTxt), "bonus 25%, 12.5s, Kinetic, damage 0");
    EXPECT_EQ(SpriteOf(s.detail().goodsTypeImg), "TreasureBox_UI/OpenBox/HighType_3");
    s.game.run(5.0);  // flown, and waiting for the detail card
    EXPECT_EQ(s.dealt(), 1u);
    // Closing the detail card is what continues the sequence: the second card is dealt within this
    // call, with no frame run.
    s.detail().OnClose();
    EXPECT_FALSE(Shown(s.deal->highTypeGO));
    EXPECT_EQ(s.dealt(), 2u);
}

TEST(OpenBox, FromTheThirteenthCardEachDealScrollsTheGridToItsEnd) {
    CardScreen s;
    auto& bar = *engine::componentOf<engine::Slider>(s.deal->scrollbar);
    bar.setValue(1);
    // Parentheses give fourteen copies of card 1; braces would deal the two cards 14 and 1. The
    // loops below have no cap and end only because such low cards follow one another without a
    // tap.
    s.deal->Deal(std::vector<int>(14, 1), ChestType::SkillCards, 8001);
    while (s.dealt() < 12) s.game.run(0.1);
    // Cards come about 0.9 s apart, so half a second after the twelfth the thirteenth is not yet
    // dealt.
    s.game.run(0.5);
    EXPECT_EQ(bar.value(), 1.0f);  // twelve cards fit
    while (s.dealt() < 13) s.game.run(0.05);
    s.game.run(0.5);
    EXPECT_LT(bar.value(), 0.2f);
}

TEST(OpenBox, AnEmptyDealClosesAtOnce) {
    CardScreen s;
    s.deal->Deal({}, ChestType::SkillCards, 8001);
    // With no cards there is no flight to wait for, so the screen closes within Deal itself,
    // before any frame runs.
    EXPECT_TRUE(s.deal->is_Click);
    EXPECT_EQ(s.game.canvas().currentState(3), "CloseChestUI");
    EXPECT_EQ(s.dealt(), 0u);
}

TEST(OpenBox, BadgesShowByAttackTypeAndAlwaysOnAnAirshipsDetailCard) {
    CardScreen s;
    s.deal->Deal({2}, ChestType::SkillCards, 8001);
    EXPECT_FALSE(Shown(s.deal->_unit[0]->findChild("攻击类型")->handle()));
    EXPECT_FALSE(Shown(s.deal->atkTypeImg));
    // Two seconds cover the only card's show and flight, so the tap closes the screen and the next
    // Deal starts on a closed one.
    s.game.run(2.0);
    s.tap();
    s.game.run(0.5);

    s.deal->Deal({15001}, ChestType::AirshipCards, 3001);
    EXPECT_EQ(s.deal->BoxType, 1);
    EXPECT_TRUE(Shown(s.deal->sp1));
    EXPECT_FALSE(Shown(s.deal->_unit[0]->findChild("攻击类型")->handle()));
    s.game.run(0.7);
    // The small card hides its badge for this airship, yet the detail card shows one, with picture
    // 0, although the description names the attack type None.
    EXPECT_TRUE(Shown(s.detail().atkTypeImg));
    EXPECT_EQ(SpriteOf(s.detail().atkTypeImg), "TreasureBox_UI/AtkType/0");
    EXPECT_EQ(TextOf(s.detail().nameTxt), "Hummingbird");
    EXPECT_EQ(TextOf(s.detail().descTxt), "bonus 12.5%, every 2s, None, damage 0");
}

}  // namespace
