// The slot rules of every collection kind are checked by one table, kSlotKinds below: a kind joins them with
// one more entry.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "data/DataStruct.h"
#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "state/EquipSlotList.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/SlotKindGame.h"
#include "state/UnlockDFManager.h"

namespace {

using slot_kinds::Label;
using Slots = std::vector<std::string>;

// Slot 0 open; slot 1 opens with the second conquest; slot 2 costs 100 diamonds.
constexpr std::string_view kRules = R"({"0": {"open": 1}, "1": {"open": 0, "costType": 3, "costNum": 2},
                                        "2": {"open": 0, "costType": 2, "costNum": 100}})";

// What the shared tests need to know of one collection. The members are plain function pointers,
// so the lambdas in the table can capture nothing; they reach the collection through its static
// _instance, which means slots and unlock may be called only while a game is started.
struct SlotKind {
    const char* name;
    // Writes the kind's tables with these slot rules.
    void (*writeTables)(const testing_support::TestEngine&, std::string_view rules);
    // Adds the kind's readers and collection to the start-up object.
    void (*addComponents)(engine::GameObject&);
    // The collection's slots, as text.
    Slots (*slots)();
    // The collection's unlock of one slot, as the unlock dialog calls it after taking the price.
    bool (*unlock)(int idx);
    // The file must be absent until the first change, then hold savedOpenOpenLocked once the
    // second conquest is in.
    const char* slotFile;
    // The preference that counts slots opened after the start. A slot the rules open from the
    // beginning is not counted, so the key does not exist in a fresh game.
    const char* counterKey;
    const char* label;                // the label of the "unlock" event
    const char* labelPrefix;          // its value before the counter
    const char* savedOpenOpenLocked;  // the slot file with slots 0 and 1 open and 2 locked
};

// The saved text differs by value type: text slots are written as JSON strings, skill slots as
// bare numbers.
const SlotKind kSlotKinds[] = {
    {"airships",
     [](const testing_support::TestEngine& test, std::string_view rules) {
         test.writeAsset("Json/AirshipEquip.json", rules);
         test.writeAsset("Xml/飞船装备.xml", "<root/>");
         test.writeAsset("Xml/导弹资源表.xml", "<root/>");
     },
     [](engine::GameObject& object) {
         object.addComponent<ReadDFData>();
         object.addComponent<UnlockDFManager>();
     },
     [] { return UnlockDFManager::_instance->dFEquipDataStructs; },
     [](int idx) { return UnlockDFManager::_instance->UnlockEquipItem(idx); }, "DFEquipJsonData.json",
     "DFUpCount", "airship", "1:", R"(["0","0","-1"])"},
    {"skills",
     [](const testing_support::TestEngine& test, std::string_view rules) {
         test.writeAsset("Json/SkillEquip.json", rules);
         test.writeAsset("Xml/技能表.xml", "<root/>");
     },
     [](engine::GameObject& object) {
         object.addComponent<ReadSkillData>();
         object.addComponent<ReadSkillManage>();
     },
     [] {
         Slots slots;
         // Skill slots hold enum values. Printed as numbers they become "0" for empty and "-1" for
         // locked, the same text the other two kinds store, so one expected list serves all three.
         for (const auto slot : ReadSkillManage::_instance->_skillEquipList)
             slots.push_back(std::to_string(slot));
         return slots;
     },
     [](int idx) { return ReadSkillManage::_instance->UnLockEquipItem(idx); }, "SkillEquipJsonData.json",
     "SkillUpCount", "skill", "2:", "[0,0,-1]"},
    {"counselors",
     [](const testing_support::TestEngine& test, std::string_view rules) {
         test.writeAsset("Json/CounselorEquip.json", rules);
         test.writeAsset("Xml/顾问表.xml", "<root/>");
     },
     [](engine::GameObject& object) {
         object.addComponent<ReadCounselorData>();
         object.addComponent<ReadCounselorManage>();
     },
     [] { return ReadCounselorManage::_instance->_counselorEquipList; },
     [](int idx) { return ReadCounselorManage::_instance->UnlockEquipItem(idx); },
     "CounselorEquipJsonData.json", "counselorUpCount", "counselor", "3:", R"(["0","0","-1"])"},
};

// The lambda holds a reference to kind, which is an entry of the static table, so it stays valid
// however long the game keeps it.
slot_kinds::StartupGame Start(const SlotKind& kind) {
    return slot_kinds::StartupGame(
        [&](const testing_support::TestEngine& test) { kind.writeTables(test, kRules); }, kind.addComponents);
}

TEST(EquipSlots, EveryKindStartsFromItsRulesAndWritesNothingUntilAChange) {
    for (const auto& kind : kSlotKinds) {
        SCOPED_TRACE(kind.name);
        auto game = Start(kind);
        // "open": 1 gives "0", an empty open slot; "open": 0 gives "-1", a locked one, whatever
        // its price.
        EXPECT_EQ(kind.slots(), (Slots{"0", "-1", "-1"}));
        EXPECT_EQ(game.Saved(kind.slotFile), std::nullopt);
        EXPECT_FALSE(game.test.engine().prefs().hasKey(kind.counterKey));
    }
}

TEST(EquipSlots, ConquestsOpenSlotsThroughTheHubAndEveryOpeningIsCountedAndReported) {
    for (const auto& kind : kSlotKinds) {
        SCOPED_TRACE(kind.name);
        auto game = Start(kind);
        // Slot 1 asks for two conquests. After this first one the count is 1, below 2, so the
        // check leaves the list alone and sends no event.
        game.Conquer(1);
        game.player().CheckEquipOpen();
        EXPECT_EQ(kind.slots(), (Slots{"0", "-1", "-1"}));
        EXPECT_TRUE(game.Labels("unlock").empty());

        game.Conquer(1);
        game.player().CheckEquipOpen();
        // The count still meets slot 1's rule here, but the slot is no longer locked. A second
        // opening would push the counter to 2 and send a second event, which the next checks would
        // catch.
        game.player().CheckEquipOpen();  // nothing more to open
        EXPECT_EQ(kind.slots(), (Slots{"0", "0", "-1"}));
        EXPECT_EQ(game.Pref(kind.counterKey), 1);
        // The event's value is the prefix followed by the counter after the opening: "1:1" for
        // airships, "2:1" for skills, "3:1" for counselors.
        EXPECT_EQ(game.Labels("unlock"),
                  std::vector{Label({{kind.label, kind.labelPrefix + std::string("1")}})});
        EXPECT_EQ(game.Saved(kind.slotFile), kind.savedOpenOpenLocked);

        // Bought: the same path, counted on.
        game.Forget();
        // No diamonds change hands in this test: unlock opens the slot without looking at the
        // price, so a caller has to take the payment first. The events were forgotten just before,
        // so only the one ending in "2" may show up below.
        EXPECT_TRUE(kind.unlock(2));
        EXPECT_EQ(kind.slots(), (Slots{"0", "0", "0"}));
        EXPECT_EQ(game.Pref(kind.counterKey), 2);
        EXPECT_EQ(game.Labels("unlock"),
                  std::vector{Label({{kind.label, kind.labelPrefix + std::string("2")}})});

        // The rules alone would give "0", "-1", "-1" again; three open slots after a restart can
        // come only from the saved file. Loading must not count them as new openings, so the
        // counter stays at 2.
        game.restart();
        EXPECT_EQ(kind.slots(), (Slots{"0", "0", "0"}));
        EXPECT_EQ(game.Pref(kind.counterKey), 2);
    }
}

TEST(EquipSlots, OnlyALockedSlotOpensSoNothingIsCountedForASlotAlreadyOpenOrNotThere) {
    for (const auto& kind : kSlotKinds) {
        SCOPED_TRACE(kind.name);
        auto game = Start(kind);
        // Opened directly with no conquest made, which sets the counter to 1 before the refusals
        // below.
        ASSERT_TRUE(kind.unlock(1));
        game.Forget();

        // Slot 0 was open from the start, slot 1 has just been opened, 3 is one past the last of
        // three slots and -1 lies before the first. The index is checked inside unlock, so callers
        // may pass one that is out of range.
        for (const int idx : {0, 1, 3, -1}) EXPECT_FALSE(kind.unlock(idx)) << "slot " << idx;

        EXPECT_EQ(kind.slots(), (Slots{"0", "0", "-1"}));
        EXPECT_EQ(game.Pref(kind.counterKey), 1);
        EXPECT_TRUE(game.Labels("unlock").empty());
        // A refusal must not write the slot file either, even with unchanged content.
        EXPECT_TRUE(game.SavesLogged().empty());
    }
}

// The slot operations over both slot value types: text (airships, counselors) and Skill_Type (skills).
template <class T>
struct Items;
// Two different items for each slot value type, so that the typed tests below can be written once.
// A new value type needs a specialization here as well as a place in SlotValueTypes.
template <>
struct Items<std::string> {
    static std::string first() { return "4001"; }
    static std::string second() { return "4002"; }
};
template <>
struct Items<DataStruct::Skill_Type> {
    static DataStruct::Skill_Type first() { return DataStruct::LASER; }
    static DataStruct::Skill_Type second() { return DataStruct::DOUBLE_ATK; }
};

// The fixture holds no state; it only carries the value type, which the tests see as TypeParam.
template <class T>
class EquipSlotListOf : public ::testing::Test {};
using SlotValueTypes = ::testing::Types<std::string, DataStruct::Skill_Type>;
TYPED_TEST_SUITE(EquipSlotListOf, SlotValueTypes);

TYPED_TEST(EquipSlotListOf, RulesGiveEmptyOpenSlotsAndLockedOthers) {
    // Each rule reads open, cost type, cost number. Slot 2 has a price of 50 but its open flag is
    // 1, so it starts empty: the flag decides and the price is ignored.
    const EquipOpenConfig rules = {{0, {1, 0, 0}}, {1, {0, 3, 2}}, {2, {1, 2, 50}}};
    const auto empty = equipslot::Empty<TypeParam>();
    const auto locked = equipslot::Locked<TypeParam>();
    EXPECT_EQ(equipslot::FromRules<TypeParam>(rules), (EquipSlotList<TypeParam>{empty, locked, empty}));
    EXPECT_TRUE(equipslot::FromRules<TypeParam>({}).empty());
}

TYPED_TEST(EquipSlotListOf, AnItemSitsInTheFirstEmptySlotAndInOneSlotAtMost) {
    const auto a = Items<TypeParam>::first();
    const auto b = Items<TypeParam>::second();
    const auto empty = equipslot::Empty<TypeParam>();
    const auto locked = equipslot::Locked<TypeParam>();
    EquipSlotList<TypeParam> slots{locked, empty, empty};
    EXPECT_FALSE(equipslot::HaveEquip(slots));
    // The list does contain this value twice, so a plain search would say yes; the marker for an
    // empty slot has to be ruled out as an item.
    EXPECT_FALSE(equipslot::IsEquip(slots, empty)) << "an empty slot holds no item";

    EXPECT_TRUE(equipslot::Equip(slots, a));
    // The last slot is still empty here, so this is refused because a already sits in a slot, not
    // for want of room.
    EXPECT_FALSE(equipslot::Equip(slots, a));
    EXPECT_TRUE(equipslot::Equip(slots, b));
    EXPECT_FALSE(equipslot::Equip(slots, empty)) << "not an item";
    EXPECT_EQ(slots, (EquipSlotList<TypeParam>{locked, a, b}));
    EXPECT_TRUE(equipslot::IsEquip(slots, b));
    EXPECT_TRUE(equipslot::HaveEquip(slots));
    // Both open slots are taken. The locked slot does not count as room.
    EXPECT_FALSE(equipslot::CanEquip(slots));

    EXPECT_TRUE(equipslot::Unload(slots, a));
    EXPECT_FALSE(equipslot::Unload(slots, a));
    // The locked marker matches the content of slot 0. Were it treated as an item, unloading it
    // would turn the slot into an empty one and open it for nothing.
    EXPECT_FALSE(equipslot::Unload(slots, locked)) << "a locked slot stays locked";
    // Unloading empties the slot in place: b stays in the last slot and does not move up.
    EXPECT_EQ(slots, (EquipSlotList<TypeParam>{locked, empty, b}));
    EXPECT_TRUE(equipslot::CanEquip(slots));
}

TYPED_TEST(EquipSlotListOf, ConquestOpensLockedSlotsWhoseCountIsReached) {
    const auto empty = equipslot::Empty<TypeParam>();
    const auto locked = equipslot::Locked<TypeParam>();
    // Slot 1 by 2 conquests, 2 by 3 conquests, 3 for diamonds; slot 4 has no rule.
    const EquipOpenConfig rules = {{0, {0, 3, 1}}, {1, {0, 3, 2}}, {2, {0, 3, 3}}, {3, {0, 2, 1}}};
    // The list is const: the function only returns the indexes that are due, in ascending order,
    // and the opening itself is left to the caller.
    const EquipSlotList<TypeParam> slots{empty, locked, locked, locked, locked};
    // One conquest meets only the rule of slot 0, which is already open, so nothing is due.
    EXPECT_EQ(equipslot::OpenedByConquest(slots, rules, 1), std::vector<int>{});
    EXPECT_EQ(equipslot::OpenedByConquest(slots, rules, 2), std::vector<int>{1});
    // Nine conquests cover the 2 and 3 of slots 1 and 2. Slot 3 asks for just 1, but of diamonds
    // (cost type 2), and slot 4 has no rule to look up, so both stay locked.
    EXPECT_EQ(equipslot::OpenedByConquest(slots, rules, 9), (std::vector<int>{1, 2}));
}

}  // namespace
