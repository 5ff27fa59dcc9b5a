/*
 * Exercises the player's skill records and equip slots through a started game: unlocking by
 * fragments, level-ups, equipping, cool-downs, the tutorial set and display order. A test acts on
 * the live ReadSkillManage, then compares its memory with the deciphered save files, the analytics
 * events or the log. Many tests restart the game over the same data folder, so what they check
 * afterwards has come through the saves. The manager must be fetched again through game.skills()
 * after a restart, since references taken earlier belong to the previous run.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "state/SkillCounselorGame.h"

namespace {

using skill_counselor::Json;
using skill_counselor::SkillCounselorGame;
using namespace DataStruct;
using Slots = EquipSlotList<Skill_Type>;

constexpr const char* kSkillFile = "SkillJsonData.json";
constexpr const char* kSlotFile = "SkillEquipJsonData.json";

// Uses the JSON form of the whole list, so one comparison covers every written field of every
// record.
Json RecordsOf(const ReadSkillManage& skills) {
    return savejson::write(skills._skill_data);
}

// The saved record of one kind.
Json SavedRecord(SkillCounselorGame& game, Skill_Type type) {
    // With no file written the loop runs over an empty array and the function falls through to
    // null.
    for (const auto& record : game.Saved(kSkillFile).value_or(Json::array()))
        if (record["_type"] == type) return record;
    // Indexing this null with a field name yields null again, so a missing record fails the
    // caller's comparison instead of throwing.
    return nullptr;
}

TEST(SkillCollection, AFreshInstallHasALockedSkillPerKindAndTheRulesSlotsAndWritesNothing) {
    SkillCounselorGame game;
    auto& skills = game.skills();

    ASSERT_EQ(skills._skill_data.size(), 3u);
    const Skill_Type kinds[] = {LASER, NUCLEAR_BOMB, DOUBLE_ATK};  // table order
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(kinds[i]);
        const SkillSaveData& record = skills._skill_data[i];
        EXPECT_EQ(record._type, kinds[i]);
        EXPECT_EQ(record._level, 0);
        EXPECT_EQ(record._piece, 0);
        EXPECT_EQ(record._isNew, 1);
        EXPECT_EQ(record._start_time, "0");
    }
    // Locked skills are listed here at level 0, while the unlocked list below leaves them out.
    EXPECT_EQ(skills.GetALlSkillData(),
              (std::map<Skill_Type, int>{{LASER, 0}, {NUCLEAR_BOMB, 0}, {DOUBLE_ATK, 0}}));
    EXPECT_TRUE(skills.GetALlUnlockSkillData().empty());
    // The records carry _isNew 1 from the start, so the level has to be checked as well as the
    // flag.
    EXPECT_FALSE(skills.HaveNew()) << "a skill at level 0 is not new";
    // Slot 0 is open in the rules, so it starts empty (NULL_); slots 1 and 2 have "open" 0 and
    // start as LOCK.
    EXPECT_EQ(skills._skillEquipList, (Slots{NULL_, LOCK, LOCK}));
    EXPECT_FALSE(game.Saved(kSkillFile));
    EXPECT_FALSE(game.Saved(kSlotFile));
    EXPECT_EQ(game.hub().readSkillManage, &skills);
}

TEST(SkillCollection, FragmentsUnlockASkillAndAreSavedAtOnce) {
    SkillCounselorGame game;
    auto& skills = game.skills();

    // Unlocking uses up one fragment: 3 given leaves level 1 and 2 spare. The next 3 all go to the
    // spare count, 2 + 3 = 5.
    EXPECT_TRUE(skills.AddSkillFragment(LASER, 3));
    EXPECT_EQ(skills.GetSkillData(LASER)->_level, 1) << "the first fragment unlocks";
    EXPECT_EQ(skills.GetSkillData(LASER)->_piece, 2);
    EXPECT_TRUE(skills.AddSkillFragment(LASER, 3));
    EXPECT_EQ(skills.GetSkillData(LASER)->_piece, 5);
    EXPECT_EQ(SavedRecord(game, LASER)["_piece"], 5) << "saved without the caller's save";
    // Taking exactly what is there is allowed: 5 - 5 = 0, and the level stays at 1.
    EXPECT_TRUE(skills.AddSkillFragment(LASER, -5)) << "the upgrade pop-up takes them back";

    // No save is requested before this, so the 0 pieces read back below show that the negative
    // call was saved too.
    game.restart();
    const SkillSaveData* laser = game.skills().GetSkillData(LASER);
    EXPECT_EQ(laser->_level, 1);
    EXPECT_EQ(laser->_piece, 0);
    EXPECT_EQ(laser->_isNew, 1);
    EXPECT_TRUE(game.skills().IsNew(LASER));
    EXPECT_EQ(game.skills().GetALlUnlockSkillData(), (std::map<Skill_Type, int>{{LASER, 1}}));
}

TEST(SkillCollection, FragmentCountsThatWouldTakeWhatIsNotThereAreRefused) {
    struct Case {
        const char* name;
        Skill_Type type;
        int count;
    };
    // LASER will have 2 spare, so -3 would leave -1. A locked skill needs at least one fragment to
    // unlock, which is why even a count of 0 is refused there.
    const Case cases[] = {
        {"more than the skill has", LASER, -3},
        {"none for a skill not unlocked", NUCLEAR_BOMB, 0},
        {"a negative count for a skill not unlocked", NUCLEAR_BOMB, -1},
        {"none for a kind without a record", LIUXINGYU, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkillCounselorGame game;
        auto& skills = game.skills();
        ASSERT_TRUE(skills.AddSkillFragment(LASER, 3));  // level 1, 2 spare
        const Json records = RecordsOf(skills);
        // Kept as an optional, so the comparison after the refused call covers the file's presence
        // as well as its content.
        const auto saved = game.Saved(kSkillFile);
        // Cleared so that the refusal found below can come from nothing but the call under test.
        game.log().clear();

        EXPECT_FALSE(skills.AddSkillFragment(c.type, c.count));

        EXPECT_EQ(RecordsOf(skills), records);
        EXPECT_EQ(game.Saved(kSkillFile), saved);
        EXPECT_TRUE(game.log().contains("fragments refused"));
    }
}

TEST(SkillCollection, LevelsRiseToTheTablesLastLevelAndNoFurther) {
    SkillCounselorGame game;
    auto& skills = game.skills();
    ASSERT_TRUE(skills.AddSkillFragment(LASER, 1));
    ASSERT_TRUE(skills.AddSkillFragment(DOUBLE_ATK, 1));

    // The fragment left DOUBLE_ATK at level 1 with none spare, so four rises reach 5 and
    // UpSkillLevel itself asks for no fragments. The save is read after each rise, with no
    // SaveData call.
    for (int level = 2; level <= 5; ++level) {
        EXPECT_FALSE(skills.IsSkillMax(DOUBLE_ATK));
        EXPECT_TRUE(skills.UpSkillLevel(DOUBLE_ATK));
        EXPECT_EQ(SavedRecord(game, DOUBLE_ATK)["_level"], level);
    }
    EXPECT_TRUE(skills.IsSkillMax(DOUBLE_ATK));
    const auto events = game.Events("skilllvup");
    ASSERT_EQ(events.size(), 4u);
    // An event lists all owned skills and not just the raised one: LASER stays at 1 while
    // DOUBLE_ATK goes from 2 in the first event to 5 in the last. NUCLEAR_BOMB is absent because
    // it is still locked.
    EXPECT_EQ(events.front(), (Json{{"1001", "1001:1"}, {"1003", "1003:2"}})) << "every owned skill";
    EXPECT_EQ(events.back(), (Json{{"1001", "1001:1"}, {"1003", "1003:5"}}));

    game.log().clear();
    EXPECT_FALSE(skills.UpSkillLevel(DOUBLE_ATK));
    EXPECT_EQ(skills.GetSkillData(DOUBLE_ATK)->_level, 5);
    EXPECT_EQ(game.Events("skilllvup").size(), 4u) << "nothing sent";
    EXPECT_FALSE(game.log().contains("SAVE DATA:")) << "nothing saved";

    // A level-up grants a skill not unlocked yet (the tutorial gift does so), up to its one level.
    EXPECT_TRUE(skills.UpSkillLevel(NUCLEAR_BOMB));
    EXPECT_EQ(skills.GetSkillData(NUCLEAR_BOMB)->_level, 1);
    // The table has a single NUCLEAR_BOMB row, so level 1 is already its last.
    EXPECT_FALSE(skills.UpSkillLevel(NUCLEAR_BOMB));
    // A kind the table does not have gets no record.
    EXPECT_FALSE(skills.UpSkillLevel(LIUXINGYU));
    EXPECT_EQ(skills.GetSkillData(LIUXINGYU), nullptr);
    EXPECT_FALSE(skills.IsSkillMax(LIUXINGYU)) << "no record";

    EXPECT_EQ(skills.MaxSkillLevel(), 5);
    EXPECT_EQ(skills.GoldenSkillCount(), 1);
}

TEST(SkillCollection, EquippingFillsTheFirstEmptySlotAndIsSavedAtOnce) {
    SkillCounselorGame game;
    auto& skills = game.skills();
    ASSERT_TRUE(skills.AddSkillFragment(LASER, 1));
    ASSERT_TRUE(skills.AddSkillFragment(DOUBLE_ATK, 1));
    // Raised to level 2 so that the row ID expected below differs from the level 1 row.
    ASSERT_TRUE(skills.UpSkillLevel(DOUBLE_ATK));
    ASSERT_TRUE(skills.UnLockEquipItem(1));
    EXPECT_TRUE(skills.HaveSkillNoEquip());

    EXPECT_TRUE(skills.EquipSkill(DOUBLE_ATK));
    EXPECT_FALSE(skills.EquipSkill(DOUBLE_ATK)) << "already in a slot";
    EXPECT_TRUE(skills.EquipSkill(LASER));
    EXPECT_FALSE(skills.EquipSkill(NUCLEAR_BOMB)) << "no empty slot";

    EXPECT_EQ(skills._skillEquipList, (Slots{DOUBLE_ATK, LASER, LOCK}));
    // The file holds plain numbers: the kind for a filled slot, 0 for an empty one and -1 for a
    // locked one.
    EXPECT_EQ(game.Saved(kSlotFile), (Json{3, 1, -1}));
    // DOUBLE_ATK at level 2 is row 4002 and LASER at level 1 is row 2001. The locked slot
    // contributes no ID.
    EXPECT_EQ(skills.GetEquipSkillIDList(), (std::vector<int>{4002, 2001})) << "rows at the skills' levels";
    EXPECT_TRUE(skills.IsEquip(LASER));
    EXPECT_TRUE(skills.HaveEquip());
    EXPECT_FALSE(skills.CanEquip());
    // NUCLEAR_BOMB is in no slot either, but it is not unlocked and so does not count.
    EXPECT_FALSE(skills.HaveSkillNoEquip());

    EXPECT_TRUE(skills.UnloadSkill(DOUBLE_ATK));
    EXPECT_FALSE(skills.UnloadSkill(DOUBLE_ATK)) << "in no slot";
    EXPECT_TRUE(skills.CanEquip());
    EXPECT_TRUE(skills.HaveSkillNoEquip());

    game.restart();
    // Unloading empties the slot in place: LASER stays in slot 1 and does not move up to slot 0.
    EXPECT_EQ(game.skills()._skillEquipList, (Slots{NULL_, LASER, LOCK}));
}

TEST(SkillCollection, ASlotOpensOnceForDiamondsAndByPlanetsPassed) {
    SkillCounselorGame game;
    auto& skills = game.skills();

    EXPECT_TRUE(skills.UnLockEquipItem(1));
    EXPECT_EQ(skills._skillEquipList, (Slots{NULL_, NULL_, LOCK}));
    EXPECT_EQ(game.Saved(kSlotFile), (Json{0, 0, -1}));
    EXPECT_EQ(game.prefs().getInt("SkillUpCount"), 1);
    // Slot 1 was opened just above, slot 0 is open by the rules, and 3 and -1 lie outside the
    // three slots.
    for (const int idx : {1, 0, 3, -1}) EXPECT_FALSE(skills.UnLockEquipItem(idx)) << "slot " << idx;
    EXPECT_EQ(game.prefs().getInt("SkillUpCount"), 1) << "refused openings are not counted";

    // Slot 2 opens with the second planet passed; the counselors' slot 2 has the same rule.
    game.game.conquer({"1002"});
    game.hub().CheckEquipOpen();
    // One planet is passed so far and the rule asks for two, so the check must leave the slot
    // locked.
    EXPECT_EQ(skills._skillEquipList[2], LOCK);
    game.game.conquer({"1003"});
    game.hub().CheckEquipOpen();
    // The second check finds the slots open already. It must add neither to the count, which stays
    // at 1 + 1 = 2, nor to the events.
    game.hub().CheckEquipOpen();
    EXPECT_EQ(skills._skillEquipList, (Slots{NULL_, NULL_, NULL_}));
    EXPECT_EQ(game.prefs().getInt("SkillUpCount"), 2);
    EXPECT_EQ(game.Events("unlock"),
              (std::vector<Json>{{{"skill", "2:1"}}, {{"skill", "2:2"}}, {{"counselor", "3:1"}}}))
        << "skills open before counselors";

    game.restart();
    EXPECT_EQ(game.skills()._skillEquipList, (Slots{NULL_, NULL_, NULL_}));
}

TEST(SkillCollection, TheCoolDownRunsOnTheDeviceClockAlsoWhileTheGameIsClosed) {
    SkillCounselorGame game;
    ASSERT_TRUE(game.skills().AddSkillFragment(LASER, 1));  // 30 s
    const engine::DateTime fired = engine::DateTime::fromCivil(2026, 3, 14, 10, 0, 0);
    auto& clock = game.clock();
    clock.setLocal(fired);
    SkillSaveData* laser = game.skills().GetSkillData(LASER);

    // A snapshot of the record, to show that neither reading an unfired skill nor a refused firing
    // time changes it.
    const auto untouched = savejson::write(*laser);
    EXPECT_EQ(laser->GetSkillTime(), 1.0f) << "never fired: full";
    EXPECT_EQ(savejson::write(*laser), untouched);
    // A text that is not a time is refused, so _start_time never takes a value the cool-down could
    // not be counted from.
    EXPECT_FALSE(laser->UsedSkill("soon"));
    EXPECT_EQ(savejson::write(*laser), untouched);

    // What firing a skill without buffs does.
    ASSERT_TRUE(laser->UsedSkill(fired.toText()));
    game.skills().SaveData();
    struct Reading {
        const char* name;
        double secondsAfterFiring;
        float charge;
    };
    // The rows build on each other and must run in this order, because GetSkillTime adds the time
    // since the last reading to the record. 15 of 30 s gives 0.5; going back to 5 adds nothing; 20
    // is 15 s after 5, so 30 of 30 s gives 1.0.
    const Reading readings[] = {
        {"half the cool-down", 15, 0.5f},
        {"the clock set back counts as no time", 5, 0.5f},
        {"and counts on from where it was set back to", 20, 1.0f},
    };
    for (const auto& r : readings) {
        SCOPED_TRACE(r.name);
        clock.setLocal(fired.addSeconds(r.secondsAfterFiring));
        EXPECT_FLOAT_EQ(laser->GetSkillTime(), r.charge);
    }

    // Closed since the save at the firing, for longer than the cool-down.
    game.restartAt(fired.addSeconds(45));
    // Counted from the firing as saved, 45 / 30 = 1.5, so the readings above did not reach the
    // file. A charge above 1 is not cut down to 1.
    EXPECT_NEAR(game.skills().GetSkillData(LASER)->GetSkillTime(), 1.5f, 1e-3f) << "ready";
}

TEST(SkillCollection, ACoolDownStartedWhenABuffEndsIsKeptAcrossARestart) {
    SkillCounselorGame game;
    ASSERT_TRUE(game.skills().AddSkillFragment(LASER, 1));  // 30 s
    const engine::DateTime ended = engine::DateTime::fromCivil(2026, 3, 14, 10, 0, 0);
    game.clock().setLocal(ended);

    // What the skill bar does when a buff skill's buff ends: no save of its own.
    ASSERT_TRUE(game.skills().GetSkillData(LASER)->UsedSkill(ended.toText()));

    // No SaveData call comes before this: UsedSkill has to write the record itself, or the restart
    // would find the skill as never fired.
    EXPECT_EQ(SavedRecord(game, LASER)["_start_time"], ended.toText());
    game.restartAt(ended.addSeconds(15));
    EXPECT_NEAR(game.skills().GetSkillData(LASER)->GetSkillTime(), 0.5f, 1e-3f) << "still cooling down";
}

TEST(SkillCollection, ASavedCoolDownTimeBelowZeroCountsAsNone) {
    SkillCounselorGame game;
    ASSERT_TRUE(game.skills().AddSkillFragment(LASER, 1));  // 30 s
    const engine::DateTime fired = engine::DateTime::fromCivil(2026, 3, 14, 10, 0, 0);
    game.clock().setLocal(fired);
    SkillSaveData* laser = game.skills().GetSkillData(LASER);
    ASSERT_TRUE(laser->UsedSkill(fired.toText()));
    // Adding real seconds to a value this far below zero would never bring it up to the 30 s
    // needed.
    laser->_past_times = -1e300;  // a damaged save: the skill would never be ready again
    game.skills().SaveData();

    game.restartAt(fired.addSeconds(15));
    // With the bad value taken as 0, the 15 s since the firing count as usual: 15 / 30 = 0.5.
    EXPECT_NEAR(game.skills().GetSkillData(LASER)->GetSkillTime(), 0.5f, 1e-3f);
    EXPECT_TRUE(game.log().contains("cool-down time"));
}

TEST(SkillCollection, TheTutorialSetAnswersFirstAndLeavesThePlayersSkillsAlone) {
    SkillCounselorGame game;
    auto& skills = game.skills();
    ASSERT_TRUE(skills.AddSkillFragment(LASER, 1));
    // Two rises take LASER to level 3, so the player's record can be told from the tutorial's,
    // which is at level 1.
    ASSERT_TRUE(skills.UpSkillLevel(LASER));
    ASSERT_TRUE(skills.UpSkillLevel(LASER));
    const auto records = game.Saved(kSkillFile);
    game.log().clear();

    skills.ShowGuideSkill();

    EXPECT_TRUE(skills.is_guide);
    // Of the tutorial rows the table has 4001, 2001 and 3021.
    EXPECT_EQ(skills._skillEquipList_Guide, (Slots{DOUBLE_ATK, LASER, NUCLEAR_BOMB}));
    EXPECT_EQ(game.log().count("tutorial skill row"), 5);
    // While is_guide is set, GetSkillData answers from the tutorial set, so this pointer is not
    // the player's record.
    SkillSaveData* tutorialLaser = skills.GetSkillData(LASER);
    EXPECT_EQ(tutorialLaser->_level, 1);
    EXPECT_EQ(tutorialLaser->GetSkillTime(), 1.0f);
    // Firing a skill normally writes the save at once; for a tutorial record it must not.
    ASSERT_TRUE(tutorialLaser->UsedSkill(game.now().toText()));
    ASSERT_TRUE(skills.EquipSkill(LASER));
    EXPECT_EQ(game.Saved(kSkillFile), records) << "nothing of the tutorial is saved";
    EXPECT_FALSE(game.Saved(kSlotFile)) << "slots are not saved during the tutorial";

    skills.OutGuideSkill();
    EXPECT_FALSE(skills.is_guide);
    EXPECT_EQ(skills.GetSkillData(LASER)->_level, 3);
    // Still "0", so the tutorial firing did not start a cool-down on the player's LASER.
    EXPECT_EQ(skills.GetSkillData(LASER)->_start_time, "0");
}

TEST(SkillCollection, TheDisplayOrderPutsNewSkillsFirstThenEquippedOnesThenTheRest) {
    SkillCounselorGame game;
    auto& skills = game.skills();
    for (const Skill_Type type : {LASER, NUCLEAR_BOMB, DOUBLE_ATK})
        ASSERT_TRUE(skills.AddSkillFragment(type, 1));
    // Leaves DOUBLE_ATK as the one new skill. With NUCLEAR_BOMB equipped and LASER neither new nor
    // equipped, every group of the order has one member.
    skills.SetSkillNoNew(LASER);
    skills.SetSkillNoNew(NUCLEAR_BOMB);
    ASSERT_TRUE(skills.EquipSkill(NUCLEAR_BOMB));

    std::vector<Skill_Type> order;
    for (const auto& record : skills.UnlockSortSkillData()) order.push_back(record._type);

    // By grade alone: NUCLEAR_BOMB 4, DOUBLE_ATK 2, LASER 1.
    EXPECT_EQ(order, (std::vector<Skill_Type>{DOUBLE_ATK, NUCLEAR_BOMB, LASER}));
    EXPECT_EQ(SavedRecord(game, LASER)["_isNew"], 0);
    EXPECT_EQ(SavedRecord(game, DOUBLE_ATK)["_isNew"], 1);
}

TEST(SkillCollection, ARestartKeepsEveryRecordAndSlot) {
    SkillCounselorGame game;
    auto& skills = game.skills();
    // One fragment unlocks and 3 stay spare, so the restart has a piece count other than 0 to
    // keep.
    ASSERT_TRUE(skills.AddSkillFragment(LASER, 4));
    ASSERT_TRUE(skills.UpSkillLevel(LASER));
    skills.SetSkillNoNew(LASER);
    ASSERT_TRUE(skills.UnLockEquipItem(1));
    ASSERT_TRUE(skills.EquipSkill(LASER));
    ASSERT_TRUE(skills.GetSkillData(LASER)->UsedSkill(game.now().toText()));
    game.clock().advance(7.25);
    // This changes LASER's counted time in memory without saving it. The fragment call after it
    // writes the whole list, so it has to come second for the file to match the snapshot.
    skills.GetSkillData(LASER)->GetSkillTime();  // counted up to a moment between two seconds
    ASSERT_TRUE(skills.AddSkillFragment(NUCLEAR_BOMB, 2));
    const Json records = RecordsOf(skills);
    const Slots slots = skills._skillEquipList;

    // Restarts at the current clock time, so no extra cool-down can make the records differ.
    game.restart();

    EXPECT_EQ(RecordsOf(game.skills()), records);
    EXPECT_EQ(game.skills()._skillEquipList, slots);
}

TEST(SkillCollection, TheUnlockedCountCountsEachOwnedKindOnceHoweverTheRecordsRepeatIt) {
    // Records as a save may hold them: kinds twice, kinds past the table's, some not owned.
    struct Case {
        const char* records;
        std::vector<std::pair<int, int>> kindAndLevel;
        // How many different kinds have a level above 0 in at least one record.
        int owned;
    };
    // In the last row 64, 1000, -1 and -7 make four. Kind 1000 still counts although its later
    // record is at level 0, just as LASER counts when the level 0 record comes first.
    const Case cases[] = {
        {"none owned", {{LASER, 0}, {NUCLEAR_BOMB, 0}}, 0},
        {"two owned", {{LASER, 1}, {NUCLEAR_BOMB, 0}, {DOUBLE_ATK, 3}}, 2},
        {"a kind twice", {{LASER, 1}, {DOUBLE_ATK, 2}, {LASER, 4}}, 2},
        {"a kind twice, owned at the second", {{LASER, 0}, {LASER, 2}, {NUCLEAR_BOMB, 1}}, 2},
        {"the kinds 0 and 63 beside 64", {{0, 1}, {63, 1}, {64, 1}, {63, 2}}, 3},
        {"far kinds twice", {{64, 1}, {1000, 2}, {64, 3}, {-1, 1}, {1000, 0}, {-1, 2}, {-7, 1}}, 4},
    };
    for (const Case& c : cases) {
        SkillCounselorGame game;
        auto& skills = game.skills();
        // The list is filled directly, because the manager's own methods refuse kinds without a
        // table row.
        skills._skill_data.clear();
        for (const auto& [kind, level] : c.kindAndLevel) {
            SkillSaveData& record = skills._skill_data.emplace_back();
            // The cast lets a record hold numbers that the table has no kind for, negative ones
            // included.
            record._type = static_cast<Skill_Type>(kind);
            record._level = level;
        }
        EXPECT_EQ(skills.UnlockedSkillCount(), c.owned) << c.records;
        // The map holds a kind once by its nature, so its size is a second way to the same count
        // and the two must agree.
        EXPECT_EQ(static_cast<int>(skills.GetALlUnlockSkillData().size()), c.owned) << c.records;
    }
}

}  // namespace
