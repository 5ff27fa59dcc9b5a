/*
 * Starts a battle game and checks how the main scene is filled in: its texts and pictures from the
 * text table, the planet bar from the start numbers, and the press animation on a button. The
 * tests reach the scene and the flow through their static instances, which are read only after
 * startOn has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "battle/BattleGame.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Image.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

namespace {

using battle_game::BattleGame;
using battle_game::TextOf;

// Every "UI" text the scene asks for, each "<id> text".
std::string UiTexts() {
    // A set gives one row per id even if the popup list repeats an id. The Chinese column holds
    // the bare id and the English one adds " text", so an expected value shows which column was
    // read.
    std::set<std::string> ids{"main_001", "main_002", "to_next_plant"};
    for (const auto& entry : UIScene::kPopupTexts) ids.insert(entry.id);
    std::string rows;
    for (const auto& id : ids)
        rows += "<row ID=\"" + id + "\" Chinese=\"" + id + "\" English=\"" + id + " text\"/>";
    return "<Root><UI>" + rows + "</UI></Root>";
}

TEST(MainScene, ThePopupTextsAndTheVictoryPicturesComeFromTheTextTable) {
    BattleGame game;
    game.test.writeAsset("Xml/文本表.xml", UiTexts());
    game.startOn(0);
    const UIScene& scene = *UIScene::_instence;
    EXPECT_EQ(TextOf(scene.tx_gold_name), "pop_gold_name text");
    EXPECT_EQ(TextOf(scene.tx_missile_card), "pop_missile_nocards text");
    EXPECT_EQ(TextOf(scene.tx_gold_sure2), "comfirm text");
    EXPECT_EQ(TextOf(scene.tx_event_butacc2), "event_button1 text");
    EXPECT_EQ(TextOf(scene.tx_event_butsure), "event_button2 text");
    EXPECT_EQ(TextOf(scene.tx_occupy_next), "main_003 text");
    // For the two pictures the table's text is used as the sprite name.
    EXPECT_EQ(engine::componentOf<engine::Image>(scene.FlashPunker)->sprite, "main_001 text");
    EXPECT_EQ(engine::componentOf<engine::Image>(scene.SuccessImage)->sprite, "main_002 text");
}

TEST(MainScene, ThePlanetBarClosesAFixedShareOfTheGapEachStepAndEmptiesWithoutATotal) {
    BattleGame game;
    game.startOn(0);
    UIManagerData& flow = *UIManagerData::Instence;
    const auto& bar = *engine::componentOf<engine::Image>(UIScene::_instence->NumberProgressBar);
    // A negative start number is stored and shown as 0.
    flow.startNumberInit(200, -5);
    EXPECT_EQ(flow.startNowNumber, 0);
    EXPECT_EQ(TextOf(UIScene::_instence->StartsNumberText), "0");
    flow.startNumberInit(200, 50);
    EXPECT_EQ(TextOf(UIScene::_instence->StartsNumberText), "50");
    const float before = bar.fillAmount();
    flow.Schedule(0.02f);
    // The target is 50 / 200 = 0.25. One step of 0.02 s closes about 19.2% of the gap; from an
    // empty bar that would be a fill of about 0.048.
    EXPECT_NEAR((bar.fillAmount() - before) / (0.25f - before), 0.192f, 0.001f);

    // With a total of 0 the share would be 0 / 0, so the bar must head for 0 and not take on NaN.
    flow.startNumberInit(0, 0);
    game.run(1);
    EXPECT_FALSE(std::isnan(bar.fillAmount()));
    EXPECT_NEAR(bar.fillAmount(), 0.0f, 1e-3);
}

TEST(MainScene, TheButtonPressAnimationIsAddedWhereMissing) {
    BattleGame game;
    game.startOn(0);
    engine::GameObject& button = game.engine().createObject("Button");
    UIManagerData::Instence->ButtonAnimation(&button);
    UIManagerData::Instence->ButtonAnimation(nullptr);
    const auto* animator = button.getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    EXPECT_EQ(animator->currentState(0), "Click");
    // The second press must reuse the animator added by the first, so its record holds two plays.
    UIManagerData::Instence->ButtonAnimation(&button);
    EXPECT_EQ(animator->plays().size(), 2u);
}

}  // namespace
