/*
 * Checks the side list that shows the equipped airships during a fight: where its panel slides,
 * when its toggle takes presses, and what its items display. The tests change the equipment
 * through the manager and let frames run, and the list follows without being told. Panel positions
 * are compared after a slide has had time to end, except in the test that interrupts one. The last
 * test covers the record component of a single kind, apart from the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/AirshipGame.h"
#include "battle/AutomaticMissile.h"
#include "battle/AutomaticMissileView.h"
#include "battle/UnlockDF_28Controller.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"

namespace {

using airship_game::AirshipGame;

// Two of the steps below need four kinds equipped at once, more than the two slots of the base
// game allow.
constexpr std::string_view kFourOpenSlots = R"({"0": {"open": 1, "costType": 2, "costNum": 0},
 "1": {"open": 1, "costType": 2, "costNum": 0}, "2": {"open": 1, "costType": 2, "costNum": 0},
 "3": {"open": 1, "costType": 2, "costNum": 0}})";

// The real game on planet 1003 (a shield stage at once) with four open airship slots.
class SideListGame : public AirshipGame {
public:
    // The base constructor has already written the two-slot version, so this later write replaces
    // it. It has to happen before the game is started.
    SideListGame() { test.writeAsset("Json/AirshipEquip.json", kFourOpenSlots); }

    AutomaticMissile& list() { return *AutomaticMissile::_instence; }
    float y() { return list().PanelY(); }
    // The background has a transform of its own, so it is compared separately to show that it
    // moves along with the panel.
    float backgroundY() { return list().backGround->transform().localPosition().y; }
    bool toggleShown() { return battle_game::Shown(list().onButton); }
    bool toggleTakesPresses() { return engine::componentOf<engine::Button>(list().onButton)->interactable; }
    // Adds up all matching plays recorded on the canvas so far, so the expected numbers in the
    // steps are running totals.
    int countAnimations() {
        int plays = 0;
        for (const auto& play : canvas().plays())
            plays += play.state == "AutoRocketNumber" && play.layer == 7;
        return plays;
    }
};

TEST(AutomaticMissile, PanelFollowsTheEquippedCountThroughShowsHidesAndCountChanges) {
    SideListGame game;
    game.startFighting();
    // A fight with nothing equipped: the list and its toggle are off.
    game.run(2.0);
    EXPECT_FALSE(battle_game::Shown(game.list().listGO));
    EXPECT_FALSE(game.toggleShown());

    struct Step {
        const char* what;
        std::function<void(SideListGame&)> act;
        float y;  // where the panel (and its background) stands once the slides are over
        size_t items;
        int countAnimations;  // "AutoRocketNumber" plays so far
    };
    // The steps build on one another, so their order matters: each starts from the equipment and
    // the shown or hidden state the previous one left. A change of the equipped count adds one
    // animation play, even while the list is hidden, whereas toggling adds none.
    const Step steps[] = {
        {"three kinds equipped slide in three items deep",
         [](SideListGame& g) {
             for (const char* key : {"7001", "7011", "7021"}) g.equipAirship(key);
         },
         AutomaticMissile::ShownY(3), 3, 1},
        {"a fourth kind adds an item and slides 56 further down",
         [](SideListGame& g) { g.equipAirship("7031"); }, AutomaticMissile::ShownY(4), 4, 2},
        // The panel stands below its new target: the slide goes up to it and stops there.
        {"unequipping one rebuilds three items and moves back up",
         [](SideListGame&) { UnlockDFManager::_instance->UnloadDF("7011"); }, AutomaticMissile::ShownY(3), 3,
         3},
        {"the toggle hides the list", [](SideListGame& g) { g.list().OnButton(); },
         AutomaticMissile::kHiddenY, 3, 3},
        {"a count change while hidden stays hidden", [](SideListGame& g) { g.equipAirship("7011"); },
         AutomaticMissile::kHiddenY, 4, 4},
        {"the toggle shows it again for the new count", [](SideListGame& g) { g.list().OnButton(); },
         AutomaticMissile::ShownY(4), 4, 4},
        {"the tutorial slides it out", [](SideListGame& g) { g.list().HideAllMissile(); },
         AutomaticMissile::kHiddenY, 4, 4},
    };
    for (const Step& step : steps) {
        step.act(game);
        // One second is longer than a slide, so the panel stands still and the toggle takes
        // presses again when the values are read.
        game.run(1.0);
        EXPECT_FLOAT_EQ(game.y(), step.y) << step.what;
        EXPECT_FLOAT_EQ(game.backgroundY(), step.y) << step.what;
        EXPECT_EQ(game.list().missileList.size(), step.items) << step.what;
        EXPECT_EQ(game.countAnimations(), step.countAnimations) << step.what;
        EXPECT_TRUE(game.toggleShown()) << step.what;
        EXPECT_TRUE(game.toggleTakesPresses()) << step.what;
    }
}

TEST(AutomaticMissile, ASlideStartedDuringASlideReplacesItAndTheToggleTakesPressesOnlyOnceItEnds) {
    SideListGame game;
    game.startFighting();
    for (const char* key : {"7001", "7011"}) game.equipAirship(key);
    game.run(2.0);
    ASSERT_FLOAT_EQ(game.y(), AutomaticMissile::ShownY(2));

    // Calls the handler directly and not through the button, so the second call below works
    // although the button refuses presses during the slide.
    game.list().OnButton();  // out
    game.frame();
    game.frame();
    EXPECT_FALSE(game.toggleTakesPresses());
    const float midway = game.y();
    // The hidden position has the larger y, so a panel on its way out lies above its shown place
    // and below the hidden one.
    EXPECT_GT(midway, AutomaticMissile::ShownY(2));
    EXPECT_LT(midway, AutomaticMissile::kHiddenY);
    game.list().OnButton();  // back in before it got there
    game.frame();
    // One frame is enough to see the panel turn back; if the first slide were still driving it, it
    // would have kept rising.
    EXPECT_LT(game.y(), midway);
    game.run(1.0);
    EXPECT_FLOAT_EQ(game.y(), AutomaticMissile::ShownY(2));
    EXPECT_TRUE(game.toggleTakesPresses());
}

TEST(AutomaticMissile, ItemsShowTheirLaunchersProgressAndTheListIsOffOutsideTheFight) {
    SideListGame game;
    game.startFighting();
    game.equipAirship("7001");
    game.equipAirship("7011");
    game.ship().OpenAutoShip();
    // Half of the 3 s launch period, so the progress picture should be filled to 1.5 / 3 = 0.5.
    game.run(1.5);

    ASSERT_EQ(game.list().missileList.size(), 2u);
    const AutomaticMissileView& first = *game.list().missileList[0];
    EXPECT_EQ(first.key, "7001");
    EXPECT_EQ(first.sprite->sprite, "TreasureBox_UI/Airship/7001");
    EXPECT_EQ(first.typeImg->sprite, "TreasureBox_UI/Character/0_1");
    EXPECT_NEAR(first.progress->fillAmount(), 1.5f / 3.0f, 0.02f);
    // The number at the end of the picture name follows the Type of the row: 1 for 7001 and 2 for
    // 7011.
    EXPECT_EQ(game.list().missileList[1]->typeImg->sprite, "TreasureBox_UI/Character/0_2");

    // A level-up before the launchers are rebuilt: no launcher has the new row, the item keeps its values.
    UnlockDFManager::_instance->UpDFLevel("7001");
    const float before = first.progress->fillAmount();
    game.run(0.5);
    EXPECT_EQ(first.level, 1);
    EXPECT_FLOAT_EQ(first.progress->fillAmount(), before);

    // Leaving the stage must switch off both the list and its toggle, although two kinds are still
    // equipped.
    game.display().SetStage(Stage_Type::Null);
    game.frame();
    EXPECT_FALSE(battle_game::Shown(game.list().listGO));
    EXPECT_FALSE(game.toggleShown());
}

TEST(AutomaticMissile, TheKindRecordRoundsItsAttackAndAreaHalvesToEvenAndGivesItsLaunchRate) {
    struct Case {
        float attack, aoe, period;
        float usedAttack, usedAoe, usedCd;
    };
    // Ties go to the even neighbour, 2.5 to 2 and 3.5 to 4, while 10.4 and 0.6 round to 10 and 1
    // as usual. The rate is one over the period: 4 s gives 0.25 and 0.5 s gives 2.
    const Case cases[] = {
        {2.5f, 3.5f, 4.0f, 2.0f, 4.0f, 0.25f},
        {10.4f, 0.6f, 0.5f, 10.0f, 1.0f, 2.0f},
        {1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f},  // no period: no rate, not an infinite one
    };
    SideListGame game;
    game.startFighting();
    for (const Case& c : cases) {
        // Each case gets a new record, so that its time starts from 0.
        auto& record = game.engine().createObject("record").addComponent<UnlockDF_28Controller>();
        record.CurrentAttack = c.attack;
        record.CurrentAOE = c.aoe;
        record.CurrentCD_time = c.period;
        game.frame();
        EXPECT_FLOAT_EQ(record.UsedAttack(), c.usedAttack) << c.attack;
        EXPECT_FLOAT_EQ(record.UsedAoe(), c.usedAoe) << c.aoe;
        EXPECT_FLOAT_EQ(record._used_cd, c.usedCd) << c.period;
        game.run(1.0);
        // The record has counted the single frame above, 1/60 s, plus the second just run.
        EXPECT_NEAR(record._record_time, 1.0f + 1.0f / 60.0f, 1e-3f);
    }
}

}  // namespace
