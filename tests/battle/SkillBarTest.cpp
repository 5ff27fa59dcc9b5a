/*
 * Drives the skill bar through a whole game: skills are equipped, slot buttons clicked and time
 * run on, and the slots are then compared with the player's buffs and the saved skill data. The
 * first two tests follow a skill's cycle of ready, running and cooling down, one with buffs and
 * one without. The third checks which parts of a slot show for each entry of the equip list. Slots
 * are looked up through SkillList::_instance once a frame has run after equipping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/AirshipGame.h"
#include "battle/SkillItem.h"
#include "battle/SkillList.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "state/PlayerDataManager.h"
#include "state/ReadSkillManage.h"

namespace {

using airship_game::AirshipGame;

// The result is dereferenced unchecked, so the slot's skillBtn must carry a Button.
engine::Button& ButtonOf(const SkillItem& slot) {
    return *engine::componentOf<engine::Button>(slot.skillBtn);
}

// The buff is still on a frame after the click and over 5.1 s later; only then does the cool-down
// begin. The saved _start_time shows the change, as it stays "0" while the buff runs and holds
// another value afterwards.
TEST(SkillBar, ABuffSkillRunsItsBuffThenCoolsDownAndTheCoolDownSurvivesARestart) {
    AirshipGame game;
    game.startFighting();
    game.equipSkill(DataStruct::ALLWEAPONDAMUP);
    game.frame();
    ASSERT_NE(SkillList::_instance, nullptr);
    SkillItem& slot = *SkillList::_instance->skillsList.at(0);
    EXPECT_EQ(slot.skillType, DataStruct::ALLWEAPONDAMUP);
    EXPECT_EQ(slot._state, SkillState::Normal);
    ASSERT_TRUE(ButtonOf(slot).interactable) << "never used: ready at once";
    EXPECT_EQ(ButtonOf(slot).spriteState.pressedSprite, "TreasureBox_UI/Skill/skill_20_2");

    ASSERT_TRUE(ButtonOf(slot).click());
    game.frame();
    // While the buff runs: the button is disabled, the buffs are in the global sum, split by number type.
    EXPECT_TRUE(slot.skillHold);
    EXPECT_FALSE(ButtonOf(slot).interactable);
    const BuffSum during = PlayerDataManager::_instance->GetAllBuffData();
    EXPECT_FLOAT_EQ(during.at(DataStruct::AllDAMAGE_UP).number_percent, 0.5f);
    EXPECT_FLOAT_EQ(during.at(DataStruct::PLANE_DAMAGE).number_value, 3.0f);
    EXPECT_FLOAT_EQ(during.at(DataStruct::PLANE_DAMAGE).number_percent, 0.0f);
    EXPECT_EQ(ReadSkillManage::_instance->GetSkillData(DataStruct::ALLWEAPONDAMUP)->_start_time, "0");

    game.run(5.1);
    EXPECT_FALSE(slot.skillHold);
    EXPECT_FLOAT_EQ(
        PlayerDataManager::_instance->GetAllBuffData().at(DataStruct::AllDAMAGE_UP).number_percent, 0);
    EXPECT_NE(ReadSkillManage::_instance->GetSkillData(DataStruct::ALLWEAPONDAMUP)->_start_time, "0");
    EXPECT_FALSE(ButtonOf(slot).interactable) << "cooling down";

    // A restart 2 s into the cool-down finds it still running, and ready 10 s after the buff's end.
    game.run(2.0);
    game.test.restart();
    game.start();
    game.frame();
    // The slot is fetched anew because the earlier reference belongs to the game before the
    // restart.
    SkillItem& again = *SkillList::_instance->skillsList.at(0);
    EXPECT_EQ(again.skillType, DataStruct::ALLWEAPONDAMUP);
    EXPECT_FALSE(ButtonOf(again).interactable);
    // With the 2 s before the restart this makes 11 s of cool-down, past the 10 s it needs.
    game.run(9.0);
    EXPECT_TRUE(ButtonOf(again).interactable);
}

// With no buff to wait for, _start_time is written on the press. The checks at 19 s and 20.5 s
// bracket the moment the skill becomes ready again.
TEST(SkillBar, ASkillWithoutBuffsFiresAtOnceAndCoolsDownFromThePressAndNoneIsReadyInTheApproach) {
    AirshipGame game;
    game.startFighting();
    game.equipSkill(DataStruct::DOUBLE_ATK);
    game.frame();
    SkillItem& slot = *SkillList::_instance->skillsList.at(0);
    EXPECT_EQ(SkillList::_instance->skillsList.at(1)->_state, SkillState::NoEquip);
    ASSERT_TRUE(ButtonOf(slot).click());
    game.frame();
    EXPECT_NE(game.engine().find("POINTATTACK"), nullptr);
    EXPECT_NE(ReadSkillManage::_instance->GetSkillData(DataStruct::DOUBLE_ATK)->_start_time, "0");
    game.run(19.0);
    EXPECT_FALSE(ButtonOf(slot).interactable);
    // The cool-down cover is shown until the skill is ready; an empty slot keeps it.
    EXPECT_TRUE(slot.CDBg->activeSelf());
    game.run(1.5);
    EXPECT_TRUE(ButtonOf(slot).interactable);
    EXPECT_FALSE(slot.CDBg->activeSelf());
    EXPECT_TRUE(SkillList::_instance->skillsList.at(1)->CDBg->activeSelf());

    game.display().SetStage(Stage_Type::Distance);
    game.frame();
    // The cool-down has already run out, as the fill amount of 0 confirms, so it is the Distance
    // stage alone that disables the button here.
    EXPECT_FALSE(ButtonOf(slot).interactable);
    EXPECT_FLOAT_EQ(engine::componentOf<engine::Image>(slot.CDImg)->fillAmount(), 0.0f);
}

// Which of a slot's parts show: the background, the speed-up mark, the lock, the skill and equip buttons.
struct ShownParts {
    bool bg, speedUp, lock, skill, equip;
    // Comparing all five flags at once lets a single EXPECT_EQ cover a slot.
    bool operator==(const ShownParts&) const = default;
};

// The values are matched to the fields of ShownParts by position, and since all are bool a swapped
// pair would still compile. Keep both orders the same.
ShownParts PartsOf(const SkillItem& slot) {
    return {slot.bg->activeSelf(), slot.speedUpImg->activeSelf(), slot.lockImg->activeSelf(),
            slot.skillBtn->activeSelf(), slot.equipBtn->activeSelf()};
}

TEST(SkillBar, EachSlotShowsThePartsOfItsStateFromTheFirstFrameAndFollowsEquipping) {
    // In field order: an equipped slot shows its background and skill button, an empty one only
    // the equip button, a locked one only the lock.
    constexpr ShownParts kEquipped{true, false, false, true, false};
    constexpr ShownParts kEmpty{false, false, false, false, true};
    constexpr ShownParts kLocked{false, false, true, false, false};
    AirshipGame game;
    // Two open slots and a locked one, which keeps the state a slot starts with.
    game.test.writeAsset("Json/SkillEquip.json", R"({"0": {"open": 1, "costType": 2, "costNum": 0},
        "1": {"open": 1, "costType": 2, "costNum": 0}, "2": {"open": 0, "costType": 2, "costNum": 400}})");
    game.startFighting();
    game.frame();
    ReadSkillManage& skills = *ReadSkillManage::_instance;
    const std::vector<SkillItem*>& slots = SkillList::_instance->skillsList;
    ASSERT_EQ(slots.size(), skills._skillEquipList.size());
    // The expected parts are worked out from the equip list at the time of the call, so the same
    // check serves before and after equipping. Both lists are indexed alike, which is why their
    // sizes are compared first.
    const auto expectFollowsTheList = [&](const char* when) {
        for (size_t i = 0; i < slots.size(); ++i) {
            const DataStruct::Skill_Type held = skills._skillEquipList[i];
            const ShownParts expected = held == DataStruct::LOCK    ? kLocked
                                        : held == DataStruct::NULL_ ? kEmpty
                                                                    : kEquipped;
            EXPECT_EQ(PartsOf(*slots[i]), expected) << when << ", slot " << i;
        }
    };
    // These two checks make sure the list really holds a locked and an empty slot; the lambda
    // takes its expectation from the list and would not notice if one were absent.
    ASSERT_EQ(skills._skillEquipList.back(), DataStruct::LOCK);
    ASSERT_EQ(skills._skillEquipList.front(), DataStruct::NULL_);
    expectFollowsTheList("at the start");

    game.equipSkill(DataStruct::DOUBLE_ATK);
    game.frame();
    ASSERT_EQ(skills._skillEquipList.front(), DataStruct::DOUBLE_ATK);
    expectFollowsTheList("equipped");
    // A second frame shows that the slot's look holds and is not undone by the next update.
    game.frame();
    expectFollowsTheList("a frame later");

    skills.UnloadSkill(DataStruct::DOUBLE_ATK);
    game.frame();
    expectFollowsTheList("unloaded");
}

}  // namespace
