/*
 * Runs the counselor manager inside a started game and checks what it keeps in memory, what it
 * writes to its two save files, and what reaches the hub and the analytics log. Records hold key,
 * level, spare fragments and a new flag, while the slot list is kept apart and refers to
 * counselors by key. In a slot, "0" stands for open and empty and "-1" for locked. Changes are
 * expected on disk without a separate save call, so tests compare the files straight after a call
 * or restart the game and read the state back. Managers are fetched again after a restart instead
 * of reusing the earlier reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/SkillCounselorGame.h"

namespace {

using DataStruct::Buff_Type;
using skill_counselor::Json;
using skill_counselor::SkillCounselorGame;
using Slots = EquipSlotList<std::string>;

constexpr const char* kCounselorFile = "CounselorJsonData.json";
constexpr const char* kSlotFile = "CounselorEquipJsonData.json";

// Turns the live records into JSON so that they can be compared directly with the parsed save
// file, field by field and in order.
Json RecordsOf(const ReadCounselorManage& counselors) {
    return savejson::write(counselors._counselor_data);
}

std::vector<std::string> KeysOf(const std::vector<CounselorSaveData>& records) {
    std::vector<std::string> keys;
    for (const auto& record : records) keys.push_back(record._key);
    return keys;
}

// The starting slots come from the slot rules and not from a save: two are open and two locked.
// Neither save file may appear until something changes.
TEST(CounselorCollection, AFreshInstallOwnsNoCounselorHasTheRulesSlotsAndWritesNothing) {
    SkillCounselorGame game;
    auto& counselors = game.counselors();

    EXPECT_TRUE(counselors._counselor_data.empty());
    EXPECT_EQ(counselors._counselorEquipList, (Slots{"0", "0", "-1", "-1"}));
    EXPECT_FALSE(game.Saved(kCounselorFile));
    EXPECT_FALSE(game.Saved(kSlotFile));
    EXPECT_EQ(game.hub().readCounselorManage, &counselors);
}

TEST(CounselorCollection, FragmentsBringACounselorAtLevelOneAndAreSavedAtOnce) {
    SkillCounselorGame game;
    auto& counselors = game.counselors();

    // The first fragment pays for the counselor itself, so 2 fragments leave level 1 with 1 spare.
    // Later ones all go to the spares: 1 + 3 = 4, and taking 4 back leaves 0, which is still
    // allowed. Fragments alone never raise the level here.
    EXPECT_TRUE(counselors.AddCounselorFragment("1002", 2));
    EXPECT_EQ(RecordsOf(counselors), (Json{{{"_key", "1002"}, {"_level", 1}, {"_piece", 1}, {"_isNew", 1}}}));
    EXPECT_TRUE(counselors.AddCounselorFragment("1002", 3));
    EXPECT_EQ(counselors.GetCounselorData("1002")->_piece, 4);
    EXPECT_EQ(counselors.GetCounselorData("1002")->_level, 1);
    EXPECT_EQ(game.Saved(kCounselorFile), RecordsOf(counselors)) << "saved without the caller's save";
    EXPECT_TRUE(counselors.AddCounselorFragment("1002", -4)) << "the upgrade pop-up takes them back";

    game.restart();
    EXPECT_EQ(RecordsOf(game.counselors()),
              (Json{{{"_key", "1002"}, {"_level", 1}, {"_piece", 0}, {"_isNew", 1}}}));
    EXPECT_TRUE(game.counselors().HaveNew());
    EXPECT_TRUE(game.counselors().IsNew("1002"));
    EXPECT_FALSE(game.counselors().IsNew("1003"));
}

TEST(CounselorCollection, FragmentCountsThatWouldTakeWhatIsNotThereAreRefused) {
    struct Case {
        const char* name;
        const char* key;
        int count;
    };
    const Case cases[] = {
        {"more than the counselor has", "1002", -2},
        {"none for a counselor not owned", "1003", 0},
        {"a negative count for a counselor not owned", "1003", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkillCounselorGame game;
        auto& counselors = game.counselors();
        // One of the two fragments buys the counselor, so taking 2 back is one more than it has.
        ASSERT_TRUE(counselors.AddCounselorFragment("1002", 2));  // 1 spare
        const Json records = RecordsOf(counselors);
        // Cleared so that the refusal looked for below can only come from the call under test.
        game.log().clear();

        EXPECT_FALSE(counselors.AddCounselorFragment(c.key, c.count));

        // A refusal must leave memory and file alike untouched; for 1003 this also means that no
        // empty record is created.
        EXPECT_EQ(RecordsOf(counselors), records);
        EXPECT_EQ(game.Saved(kCounselorFile), records);
        EXPECT_TRUE(game.log().contains("fragments refused"));
    }
}

TEST(CounselorCollection, LevelsRiseToTheTablesLastLevelAndNoFurther) {
    SkillCounselorGame game;
    auto& counselors = game.counselors();
    ASSERT_TRUE(counselors.AddCounselorFragment("1002", 1));

    EXPECT_FALSE(counselors.IsCounselorMax("1002"));
    // The single fragment was spent on getting the counselor, so this rise succeeds with no spare
    // fragments. The level-up neither asks for fragments nor takes them; that is left to the
    // caller.
    EXPECT_TRUE(counselors.UpCounselorLevel("1002"));
    EXPECT_TRUE(counselors.IsCounselorMax("1002"));
    EXPECT_EQ(game.Saved(kCounselorFile).value()[0]["_level"], 2);
    EXPECT_EQ(game.Events("guestlvup"), (std::vector<Json>{{{"1002", "1002:2"}}}));

    game.log().clear();
    // Three reasons to refuse: 1002 is already at its last level, "0" is the mark of an empty slot
    // and no counselor, and 1099 has no rows in the table. The last must not leave a record
    // behind.
    for (const char* refused : {"1002", "0", "1099"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(counselors.UpCounselorLevel(refused));
    }
    EXPECT_EQ(counselors.GetCounselorData("1002")->_level, 2);
    EXPECT_FALSE(counselors.IsGetCounselor("1099"));
    EXPECT_EQ(game.Events("guestlvup").size(), 1u) << "nothing sent";
    EXPECT_FALSE(game.log().contains("SAVE DATA:")) << "nothing saved";

    // A level-up grants a counselor not owned yet (the tutorial does so).
    EXPECT_TRUE(counselors.UpCounselorLevel("1003"));
    EXPECT_EQ(RecordsOf(counselors)[1],
              (Json{{"_key", "1003"}, {"_level", 1}, {"_piece", 0}, {"_isNew", 1}}));
    // The event carries the level of each owned counselor and not just the one that rose, so 1002
    // appears again beside 1003.
    EXPECT_EQ(game.Events("guestlvup").back(), (Json{{"1002", "1002:2"}, {"1003", "1003:1"}}));
    EXPECT_EQ(counselors.MaxCounselorLevel(), 2);
    EXPECT_EQ(counselors.GoldenCounselorCount(), 1);
}

TEST(CounselorCollection, EquippingFillsTheFirstEmptySlotAndIsSavedAtOnce) {
    SkillCounselorGame game;
    auto& counselors = game.counselors();
    for (const char* key : {"1002", "1003", "1005"}) ASSERT_TRUE(counselors.AddCounselorFragment(key, 1));
    // Raised to level 2 so that the row ids below show whether the level is taken into account:
    // key 1002 must give 5002 and not 5001.
    ASSERT_TRUE(counselors.UpCounselorLevel("1002"));

    EXPECT_TRUE(counselors.EquipCounselor("1003"));
    EXPECT_FALSE(counselors.EquipCounselor("1003")) << "already in a slot";
    EXPECT_TRUE(counselors.EquipCounselor("1002"));
    EXPECT_FALSE(counselors.EquipCounselor("1005")) << "no empty slot";

    // Slots follow the order of equipping, not the order of the records. Locked slots are passed
    // over, which is why 1005 finds no place although two entries hold no counselor.
    EXPECT_EQ(counselors._counselorEquipList, (Slots{"1003", "1002", "-1", "-1"}));
    EXPECT_EQ(game.Saved(kSlotFile), (Json{"1003", "1002", "-1", "-1"}));
    EXPECT_EQ(counselors.GetEquipCounselorIDList(), (std::vector<int>{5011, 5002})) << "rows at their levels";
    EXPECT_TRUE(counselors.IsEquip("1002"));
    EXPECT_TRUE(counselors.HaveEquip());
    EXPECT_FALSE(counselors.CanEquip());
    EXPECT_TRUE(counselors.HaveCounselorNoEquip()) << "1005";

    // Unloading writes "0" back into that slot and does not move the others up, so 1002 is still
    // in the second slot after the restart.
    EXPECT_TRUE(counselors.UnloadCounselor("1003"));
    EXPECT_FALSE(counselors.UnloadCounselor("1003")) << "in no slot";

    game.restart();
    EXPECT_EQ(game.counselors()._counselorEquipList, (Slots{"0", "1002", "-1", "-1"}));
}

TEST(CounselorCollection, ASlotOpensOnceForDiamondsAndByPlanetsPassed) {
    SkillCounselorGame game;
    auto& counselors = game.counselors();

    EXPECT_TRUE(counselors.UnlockEquipItem(3));
    EXPECT_EQ(game.Saved(kSlotFile), (Json{"0", "0", "-1", "0"}));
    EXPECT_EQ(game.prefs().getInt("counselorUpCount"), 1);
    // Slot 3 was opened just above, slot 0 is open from the start, and 4 lies past the end of the
    // list.
    for (const int idx : {3, 0, 4}) EXPECT_FALSE(counselors.UnlockEquipItem(idx)) << "slot " << idx;

    // Slot 2 asks for two planets passed, so the check after the first conquest must leave it
    // locked and the one after the second must open it.
    game.game.conquer({"1002"});
    game.hub().CheckEquipOpen();
    EXPECT_EQ(counselors._counselorEquipList[2], "-1");
    game.game.conquer({"1003"});
    game.hub().CheckEquipOpen();
    EXPECT_EQ(counselors._counselorEquipList, (Slots{"0", "0", "0", "0"}));
    EXPECT_EQ(game.prefs().getInt("counselorUpCount"), 2);
    const auto unlocks = game.Events("unlock");
    ASSERT_FALSE(unlocks.empty());
    // The second figure of the label runs with counselorUpCount, 1 for the first opening and 2 for
    // the second, whichever way the slot was opened.
    EXPECT_EQ(unlocks.front(), (Json{{"counselor", "3:1"}}));
    EXPECT_EQ(unlocks.back(), (Json{{"counselor", "3:2"}}));

    EXPECT_TRUE(counselors.IsUnlockCounselor("1002")) << "its planet is conquered";
    EXPECT_FALSE(counselors.IsUnlockCounselor("1004"));
}

TEST(CounselorCollection, TheEquippedCounselorsBuffsJoinTheHubsSumAndWhatIsMissingAddsNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> equipped;
        float percent;  // coin gain
        // The flat part is summed separately and does not enter a gold gain: with 5000 here, a
        // gain of 100 still gives 100. The percentage does, so 1.25 turns 100 into 100 + 125 =
        // 225.
        float value;
        int64_t gold;  // after a gain of 100
        bool warned;
    };
    const Case cases[] = {
        {"nothing equipped", {}, 0, 0, 100, false},
        {"a percentage", {"1002"}, 1.0f, 0, 200, false},
        {"two of one kind add up", {"1002", "1005"}, 1.25f, 0, 225, false},
        {"a flat amount", {"1003"}, 0, 5000, 100, false},
        {"a Number_type that adds nothing", {"1006"}, 0, 0, 100, false},
        {"a missing buff row", {"1004"}, 0, 0, 100, true},
        {"an equipped key without a record", {"1007"}, 0, 0, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkillCounselorGame game;
        auto& counselors = game.counselors();
        for (const auto& key : c.equipped) {
            // 1007 is left without a record on purpose. Equipping accepts it all the same, as
            // ownership is not checked there, and the gap only shows when the buffs are summed.
            if (key != "1007") {
                ASSERT_TRUE(counselors.AddCounselorFragment(key, 1));
            }
            ASSERT_TRUE(counselors.EquipCounselor(key));
        }
        game.log().clear();

        const BuffSum buffs = counselors.GetAllCounselorBuff();
        // The sum has an entry for each of the 34 kinds even with nothing equipped, so readers can
        // look up a kind without testing for it first.
        ASSERT_EQ(buffs.size(), 34u);
        for (const auto& [kind, buff] : buffs) {
            SCOPED_TRACE(kind);
            EXPECT_EQ(buff.buff_type, kind);
            const bool coin = kind == DataStruct::ALL_COIN_UP;
            EXPECT_FLOAT_EQ(buff.number_percent, coin ? c.percent : 0);
            EXPECT_FLOAT_EQ(buff.number_value, coin ? c.value : 0);
        }
        const Buff_Data total = game.hub().GetAllBuffData().at(DataStruct::ALL_COIN_UP);
        EXPECT_FLOAT_EQ(total.number_percent, c.percent);
        EXPECT_FLOAT_EQ(total.number_value, c.value);
        game.hub().ChangeGold(100);
        EXPECT_EQ(game.hub().GoldCoin, c.gold);
        EXPECT_EQ(game.log().contains("adds nothing") || game.log().contains("no record"), c.warned);
    }
}

TEST(CounselorCollection, TheDisplayOrderSortsTheStoredListAndGroupsNewThenEquippedThenTheRest) {
    SkillCounselorGame game;
    auto& counselors = game.counselors();
    // Types: 1002 1, 1003 4, 1005 3.
    for (const char* key : {"1002", "1003", "1005"}) ASSERT_TRUE(counselors.AddCounselorFragment(key, 1));
    counselors.SetCounselorNoNew("1003");
    counselors.SetCounselorNoNew("1005");
    ASSERT_TRUE(counselors.EquipCounselor("1005"));

    // This call also reorders the stored list, by type from high to low: 1003 (4), 1005 (3), 1002
    // (1). The returned copy is then grouped: 1002 is new, 1005 equipped, 1003 neither. The check
    // of the stored list has to come after it.
    EXPECT_EQ(KeysOf(counselors.GetALlSortCounselorData()),
              (std::vector<std::string>{"1002", "1005", "1003"}));
    EXPECT_EQ(KeysOf(counselors.GetALlCounselorData()), (std::vector<std::string>{"1003", "1005", "1002"}))
        << "the stored list is sorted by type";

    // Clearing the flag saves the records, and with them the order that the sort left behind.
    counselors.SetCounselorNoNew("1002");
    game.restart();
    EXPECT_EQ(KeysOf(game.counselors().GetALlCounselorData()),
              (std::vector<std::string>{"1003", "1005", "1002"}))
        << "and saved so by the next save";
}

TEST(CounselorCollection, ARestartKeepsEveryRecordAndSlot) {
    SkillCounselorGame game;
    auto& counselors = game.counselors();
    ASSERT_TRUE(counselors.AddCounselorFragment("1002", 5));
    ASSERT_TRUE(counselors.UpCounselorLevel("1002"));
    ASSERT_TRUE(counselors.AddCounselorFragment("1005", 1));
    counselors.SetCounselorNoNew("1002");
    // Opens slot 2 although no planet has been conquered in this test. The call does not check the
    // slot's condition, so its callers must.
    ASSERT_TRUE(counselors.UnlockEquipItem(2));
    ASSERT_TRUE(counselors.EquipCounselor("1005"));
    ASSERT_TRUE(counselors.EquipCounselor("1002"));
    const Json records = RecordsOf(counselors);
    const Slots slots = counselors._counselorEquipList;

    game.restart();

    EXPECT_EQ(RecordsOf(game.counselors()), records);
    EXPECT_EQ(game.counselors()._counselorEquipList, slots);
    // 200% from 1002 at level 2 and 25% from 1005 make 2.25. The figure is right only if levels
    // and slots were both read back and joined again.
    EXPECT_FLOAT_EQ(game.hub().GetAllBuffData().at(DataStruct::ALL_COIN_UP).number_percent, 2.25f);
}

}  // namespace
