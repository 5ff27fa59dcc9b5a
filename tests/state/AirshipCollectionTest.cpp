/*
 * Runs the airship collection in a small start-up with its own tables and checks its records, live
 * objects, slots and save files against each other. Fragments create or feed a record, levels
 * raise it, and each owned record has a live object with the values of its table row. Slots hold
 * the keys of equipped kinds and are saved in a file of their own. The tutorial swaps the live
 * objects and slots for a fixed set, while the records go on changing underneath. Many tests call
 * Forget after their preparation, so that only the saves and events of the step under test are
 * counted.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/UnlockDF_28Controller.h"
#include "data/ReadDFData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/widgets/Image.h"
#include "state/PlayerDataManager.h"
#include "state/SlotKindGame.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "ui/EquipItem.h"
#include "ui/EquipListManager.h"
#include "ui/skillEquipList.h"

namespace {

using slot_kinds::Label;
using Slots = std::vector<std::string>;

// Kind 4001: levels 1 to 3, grade 2. Kind 4002: levels 1 and 2, golden (grade 4). Then the seven rows of the
// tutorial set, kinds 9001 to 9007.
constexpr std::string_view kEquipment = R"(<root>
<row ID="401" Key="4001" Level="1" ATK="1000" AOE="1000" Frequency="2" Type="2"/>
<row ID="402" Key="4001" Level="2" ATK="2000" AOE="1500" Frequency="1.5" Type="2"/>
<row ID="403" Key="4001" Level="3" ATK="3000" AOE="2000" Frequency="1" Type="2"/>
<row ID="411" Key="4002" Level="1" ATK="500" Frequency="3" Type="4"/>
<row ID="412" Key="4002" Level="2" ATK="700" Frequency="3" Type="4"/>
<row ID="15601" Key="9001" Level="1" ATK="11"/>
<row ID="15551" Key="9002" Level="1" ATK="12"/>
<row ID="15501" Key="9003" Level="1" ATK="13"/>
<row ID="15451" Key="9004" Level="1" ATK="14"/>
<row ID="15401" Key="9005" Level="1" ATK="15"/>
<row ID="15351" Key="9006" Level="1" ATK="16"/>
<row ID="15001" Key="9007" Level="1" ATK="17"/>
</root>)";
// Same order as the rows of the tutorial set above. The tests expect it for the airships shown and
// for the equipped ones.
const std::vector<std::string> kGuideKeys = {"9001", "9002", "9003", "9004", "9005", "9006", "9007"};

// Slot 0 open; slot 1 opens with the second conquest; slot 2 costs 100 diamonds.
constexpr std::string_view kSlotRules =
    R"({"0": {"open": 1}, "1": {"open": 0, "costType": 3, "costNum": 2},
        "2": {"open": 0, "costType": 2, "costNum": 100}})";

// The airship collection with the title rank in a small start-up.
class AirshipGame : public slot_kinds::StartupGame {
public:
    // The first function writes the files that the start-up reads; the second adds the components
    // that read them. Values such as the damage of 13 are used in the expected results below.
    AirshipGame()
        : StartupGame(
              [](const testing_support::TestEngine& test) {
                  test.writeAsset("Json/AirshipEquip.json", kSlotRules);
                  test.writeAsset("Xml/飞船装备.xml", kEquipment);
                  test.writeAsset("Xml/导弹资源表.xml", "<root/>");
                  // Airship damage of the title rank at its first level: 13.
                  test.writeAsset("Xml/Tyrrak选项表.xml",
                                  R"(<root><row ID="1003" Content="0" Gold="0" dps="13"/></root>)");
              },
              [](engine::GameObject& object) {
                  object.addComponent<ReadDFData>();
                  object.addComponent<ReadTyrrakProjectData>();
                  object.addComponent<TyrrakDataManage>();
                  object.addComponent<UnlockDFManager>();
              }) {}

    // Looked up at each call, so the tests reach the current manager after a restart too.
    UnlockDFManager& airships() { return *UnlockDFManager::_instance; }
};

// The text the game would save. One helper thus compares records with each other and with the save
// file. The values in the tests' records are key, level, spare fragments and the mark for a new
// kind.
std::string RecordsText(const std::vector<DFJsonDataStruct>& records) {
    return savejson::write(records).dump();
}

// What a live object takes from its table row. The floats are compared exactly, so expected values
// must be calculated the way the game does it.
struct LiveValues {
    std::string key;
    int level;
    float attack;
    float aoe;
    float cd;
    bool operator==(const LiveValues&) const = default;
};

std::vector<LiveValues> Live(const std::vector<UnlockDF_28Controller*>& list) {
    std::vector<LiveValues> values;
    for (const auto* live : list)
        values.push_back({live->CurrentKey, live->CurrentLevel, live->CurrentAttack, live->CurrentAOE,
                          live->CurrentCD_time});
    return values;
}

// Keeps the order of the list, which matters for equipped airships because it follows the slots.
std::vector<std::string> Keys(const std::vector<UnlockDF_28Controller*>& list) {
    std::vector<std::string> keys;
    for (const auto* live : list) keys.push_back(live->CurrentKey);
    return keys;
}

// The order of the records counts: the same records in another order are not equal.
bool SameRecords(const std::vector<DFJsonDataStruct>& a, const std::vector<DFJsonDataStruct>& b) {
    return RecordsText(a) == RecordsText(b);
}

TEST(AirshipCollection, TheFirstFragmentsOfAKindOwnItAtLevelOneAndLaterOnesAreSaved) {
    AirshipGame game;
    game.Forget();

    ASSERT_TRUE(game.airships().AddDFFragment("4001", 3));

    // One of the three fragments pays for owning the kind at level 1, which leaves 2 spare. The
    // last 1 marks the kind as new.
    const std::vector<DFJsonDataStruct> owned = {{"4001", 1, 2, 1}};
    EXPECT_TRUE(SameRecords(game.airships().dFJsonDataStructs, owned));
    // The table's AOE of 1000 becomes 1 in the live object, while attack and frequency are taken
    // as they are.
    EXPECT_EQ(Live(game.airships().GetDFDataStructList()),
              (std::vector<LiveValues>{{"4001", 1, 1000, 1, 2}}));
    EXPECT_EQ(game.Saved(UnlockDFManager::kSaveFile), RecordsText(owned));
    EXPECT_EQ(game.SavesLogged(), std::vector<std::string>{RecordsText(owned)});
    EXPECT_EQ(game.Labels("airshiplvup"), std::vector{Label({{"4001", "4001:1"}})});

    // More fragments of an owned kind: spare ones, saved at once, no level.
    game.Forget();
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 3));
    // A price is taken as a negative amount: 2 spare plus 3 minus 4 leaves 1.
    ASSERT_TRUE(game.airships().AddDFFragment("4001", -4));  // the upgrade pop-up takes its price
    const std::vector<DFJsonDataStruct> spare = {{"4001", 1, 1, 1}};
    EXPECT_TRUE(SameRecords(game.airships().dFJsonDataStructs, spare));
    EXPECT_EQ(game.Saved(UnlockDFManager::kSaveFile), RecordsText(spare));
    EXPECT_TRUE(game.Labels("airshiplvup").empty());
    EXPECT_EQ(game.airships().GetDFDataStructList().size(), 1u);

    // Without any further save, a restart keeps them.
    game.restart();
    EXPECT_TRUE(SameRecords(game.airships().dFJsonDataStructs, spare));
    EXPECT_EQ(Live(game.airships().GetDFDataStructList()),
              (std::vector<LiveValues>{{"4001", 1, 1000, 1, 2}}));
}

// A refused change must leave no trace: the same records, no save, no level event and no further
// live object. Each case gets a new game, so none depends on another.
TEST(AirshipCollection, FragmentChangesThatWouldGoNegativeOrLevelsOfKindsNotOwnedAreRefused) {
    const struct Case {
        const char* name;
        bool (*change)(UnlockDFManager&);
    } cases[] = {
        {"negative fragments of a kind not owned",
         [](UnlockDFManager& m) { return m.AddDFFragment("4002", -1); }},
        {"no fragments of a kind not owned", [](UnlockDFManager& m) { return m.AddDFFragment("4002", 0); }},
        {"more fragments taken than spare", [](UnlockDFManager& m) { return m.AddDFFragment("4001", -3); }},
        {"a level of a kind not owned", [](UnlockDFManager& m) { return m.UpDFLevel("4002"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AirshipGame game;
        // One fragment goes into owning the kind, so taking 3 from the 2 spare ones would end at
        // -1.
        ASSERT_TRUE(game.airships().AddDFFragment("4001", 3));  // level 1, 2 spare
        const auto before = game.airships().dFJsonDataStructs;
        game.Forget();

        EXPECT_FALSE(c.change(game.airships()));

        EXPECT_TRUE(SameRecords(game.airships().dFJsonDataStructs, before));
        EXPECT_TRUE(game.SavesLogged().empty());
        EXPECT_TRUE(game.Labels("airshiplvup").empty());
        EXPECT_EQ(game.airships().GetDFDataStructList().size(), 1u);
    }
}

// The single fragment is used up by owning the kind, yet both level-ups succeed: UpDFLevel asks
// for no fragments, and the price is taken separately. The limit is the kind's last row, level 3.
TEST(AirshipCollection, LevelsRiseToTheTablesLastLevelAndNoFurtherAlsoDuringTheTutorial) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "during the tutorial" : "outside the tutorial");
        AirshipGame game;
        ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
        if (tutorial) game.airships().ShowGuideDF();

        EXPECT_TRUE(game.airships().UpDFLevel("4001"));
        EXPECT_FALSE(game.airships().IsDFMax("4001"));
        EXPECT_TRUE(game.airships().UpDFLevel("4001"));
        EXPECT_TRUE(game.airships().IsDFMax("4001"));
        game.Forget();

        // At level 3 there is no further row, so the call fails before anything is saved or
        // logged.
        EXPECT_FALSE(game.airships().UpDFLevel("4001"));
        EXPECT_FALSE(game.airships().AddDFFragment("4002", 0));

        EXPECT_EQ(game.airships().GetData("4001")->Level, 3);
        EXPECT_TRUE(game.SavesLogged().empty());
        EXPECT_TRUE(game.Labels("airshiplvup").empty());
        // During the tutorial the list holds the tutorial set, so it has to end before the
        // player's own live values can be read. They then show the levels gained meanwhile.
        if (tutorial) game.airships().OutGuideDF();
        EXPECT_EQ(Live(game.airships().GetDFDataStructList()),
                  (std::vector<LiveValues>{{"4001", 3, 3000, 2, 1}}));
        EXPECT_EQ(game.airships().MaxDfLevel(), 3);
    }
}

TEST(AirshipCollection, LevelEventsLabelEveryOwnedKind) {
    AirshipGame game;
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));
    game.Forget();

    ASSERT_TRUE(game.airships().UpDFLevel("4001"));

    // Only 4001 rose, but the event carries the level of 4002 as well.
    EXPECT_EQ(game.Labels("airshiplvup"), std::vector{Label({{"4001", "4001:2"}, {"4002", "4002:1"}})});
    // The levels 2 and 1 add up to 3. Of the two kinds only 4002 is golden, with grade 4.
    EXPECT_EQ(game.airships().GetUpDFCount(), 3);
    EXPECT_EQ(game.airships().GoldenDFCount(), 1);
}

TEST(AirshipCollection, SlotsComeFromTheRulesAndAreWrittenOnlyAtTheirFirstChange) {
    AirshipGame game;
    // A slot holds "-1" while it is locked, "0" when it is open and empty, and otherwise the key
    // of its airship. Only slot 0 starts open under the rules above.
    EXPECT_EQ(game.airships().dFEquipDataStructs, (Slots{"0", "-1", "-1"}));
    EXPECT_TRUE(game.log.contains("加载导弹装备数据成功"));
    // Reading the rules writes no file. The first equipping below does.
    EXPECT_EQ(game.Saved("DFEquipJsonData.json"), std::nullopt);

    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    ASSERT_TRUE(game.airships().EquipDF("4001"));
    EXPECT_EQ(game.Saved("DFEquipJsonData.json"), R"(["4001","-1","-1"])");
}

TEST(AirshipCollection, SlotsOpenByConquestThroughTheHubAndForDiamondsThroughTheUnlockPath) {
    AirshipGame game;
    game.Conquer(1);
    // One conquest is less than the 2 that slot 1 asks for, so neither the slots nor the events
    // change.
    game.player().CheckEquipOpen();
    EXPECT_EQ(game.airships().dFEquipDataStructs, (Slots{"0", "-1", "-1"}));
    EXPECT_TRUE(game.Labels("unlock").empty());

    game.Conquer(1);
    game.player().CheckEquipOpen();
    EXPECT_EQ(game.airships().dFEquipDataStructs, (Slots{"0", "0", "-1"}));
    // Counts the slots opened during play; slot 0, open from the start, is not included. The
    // second number in the event follows this counter, 1:1 here and 1:2 for the next slot.
    EXPECT_EQ(game.Pref("DFUpCount"), 1);
    EXPECT_EQ(game.Labels("unlock"), std::vector{Label({{"airship", "1:1"}})});
    EXPECT_EQ(game.Saved("DFEquipJsonData.json"), R"(["0","0","-1"])");

    // The unlock dialog takes the price, then opens the slot.
    game.player().ChangeDiamond(-100);
    // Called after the price is paid, so that only the save and the event of the unlocking remain
    // to be checked.
    game.Forget();
    EXPECT_TRUE(game.airships().UnlockEquipItem(2));
    EXPECT_EQ(game.airships().dFEquipDataStructs, (Slots{"0", "0", "0"}));
    EXPECT_EQ(game.Pref("DFUpCount"), 2);
    EXPECT_EQ(game.Labels("unlock"), std::vector{Label({{"airship", "1:2"}})});
    EXPECT_EQ(game.SavesLogged(), std::vector<std::string>{R"(["0","0","0"])"});
}

TEST(AirshipCollection, EquippingFillsTheFirstEmptySlotAndUnloadingEmptiesIt) {
    AirshipGame game;
    game.Conquer(2);
    game.player().CheckEquipOpen();  // slots 0 and 1 open
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));
    EXPECT_TRUE(game.airships().HaveDFNoEquip());
    EXPECT_FALSE(game.airships().HaveEquip());

    // 4002 goes first although 4001 was owned first, so the slots show the order of equipping and
    // not that of the collection.
    EXPECT_TRUE(game.airships().EquipDF("4002"));
    game.Forget();
    EXPECT_FALSE(game.airships().EquipDF("4002"));  // already in a slot: nothing saved
    EXPECT_TRUE(game.SavesLogged().empty());
    EXPECT_TRUE(game.airships().EquipDF("4001"));
    EXPECT_EQ(game.airships().dFEquipDataStructs, (Slots{"4002", "4001", "-1"}));
    EXPECT_TRUE(game.airships().IsEquip("4001"));
    EXPECT_TRUE(game.airships().HaveEquip());
    // Slot 2 is still locked and does not count as free.
    EXPECT_FALSE(game.airships().CanEquip());
    EXPECT_FALSE(game.airships().HaveDFNoEquip());
    EXPECT_EQ(Keys(game.airships().GetEquipDFDataStructList()), (std::vector<std::string>{"4002", "4001"}));
    // Row IDs in slot order: both kinds are at level 1, so 4002 gives 411 and 4001 gives 401.
    EXPECT_EQ(game.airships().GetEquipDFIDList(), (std::vector<int>{411, 401}));

    EXPECT_TRUE(game.airships().UnloadDF("4002"));
    EXPECT_FALSE(game.airships().UnloadDF("4002"));
    // The emptied slot becomes "0" and stays open. 4001 keeps slot 1 and does not move up.
    EXPECT_EQ(game.airships().dFEquipDataStructs, (Slots{"0", "4001", "-1"}));
    EXPECT_TRUE(game.airships().CanEquip());
    EXPECT_FALSE(game.airships().IsEquip("4002"));
    EXPECT_EQ(game.Saved("DFEquipJsonData.json"), R"(["0","4001","-1"])");
}

TEST(AirshipCollection, WithNoEmptySlotEquippingFailsAndChangesNothing) {
    AirshipGame game;
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));
    ASSERT_TRUE(game.airships().EquipDF("4001"));
    game.Forget();

    // The only open slot holds 4001. It is not replaced, and the locked slots are not used.
    EXPECT_FALSE(game.airships().EquipDF("4002"));

    EXPECT_EQ(game.airships().dFEquipDataStructs, (Slots{"4001", "-1", "-1"}));
    EXPECT_EQ(game.Saved("DFEquipJsonData.json"), R"(["4001","-1","-1"])");
}

TEST(AirshipCollection, EquippedRowIdsSkipEmptyAndLockedSlotsAndFollowTheLevel) {
    AirshipGame game;
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    ASSERT_TRUE(game.airships().UpDFLevel("4001"));
    ASSERT_TRUE(game.airships().UpDFLevel("4001"));
    // Set directly to have one slot of each sort: filled, empty and locked. Only the first gives
    // an ID, and at level 3 that is row 403 instead of 401.
    game.airships().dFEquipDataStructs = {"4001", "0", "-1"};

    EXPECT_EQ(game.airships().GetEquipDFIDList(), std::vector<int>{403});
}

TEST(AirshipCollection, TheEquippedAirshipsDamagePerSecondUsesTheTitleRankBonus) {
    AirshipGame game;
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));  // ATK 1000
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));  // ATK 500
    // Owned airships add nothing until they are equipped.
    EXPECT_EQ(game.airships().GetAllEquipDFDps(), 0);

    ASSERT_TRUE(game.airships().EquipDF("4001"));
    // The second airship needs slot 1, which opens with two conquests.
    game.Conquer(2);
    game.player().CheckEquipOpen();
    ASSERT_TRUE(game.airships().EquipDF("4002"));

    // Each airship gives the rank's 13 times its attack in thousands plus one: 13 * 2 = 26 and 13
    // * 1.5 = 19.5, together 45.5. The firing interval has no part in it.
    EXPECT_FLOAT_EQ(game.airships().GetAllEquipDFDps(), 13 * (1000.0f / 1000 + 1) + 13 * (500.0f / 1000 + 1));
}

TEST(AirshipCollection, TheTutorialSetStandsInForThePlayersAirshipsUntilItEnds) {
    AirshipGame game;
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    ASSERT_TRUE(game.airships().EquipDF("4001"));

    game.airships().ShowGuideDF();
    EXPECT_EQ(Keys(game.airships().GetDFDataStructList()), kGuideKeys);
    EXPECT_EQ(Keys(game.airships().GetEquipDFDataStructList()), kGuideKeys);
    EXPECT_EQ(game.airships().GetEquipDFIDList(),
              (std::vector<int>{15601, 15551, 15501, 15451, 15401, 15351, 15001}));
    // Lookup by key finds neither the tutorial airships nor the player's own while the tutorial
    // runs, so callers have to expect null.
    EXPECT_EQ(game.airships().GetDFData("9001"), nullptr);
    EXPECT_EQ(game.airships().GetDFData("4001"), nullptr);

    // Records still change and are saved; the player's own get no live record until the end.
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));
    EXPECT_EQ(game.airships().GetDFData("4002"), nullptr);
    // After one frame the live objects are counted: only the seven of the tutorial, with none for
    // 4001 or for the newly owned 4002.
    game.test.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(game.airships().gameObject().getComponentsInChildren<UnlockDF_28Controller>().size(), 7u);

    game.airships().OutGuideDF();
    // 4002 was gained during the tutorial and gets its live object only now, from its record. The
    // slots are the player's own again.
    EXPECT_EQ(Keys(game.airships().GetDFDataStructList()), (std::vector<std::string>{"4001", "4002"}));
    EXPECT_EQ(Keys(game.airships().GetEquipDFDataStructList()), std::vector<std::string>{"4001"});
    EXPECT_TRUE(game.airships().dFEquipDataStructs_guide.empty());
    game.test.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(game.airships().gameObject().getComponentsInChildren<UnlockDF_28Controller>().size(), 2u);
}

TEST(AirshipCollection, StopAndRestartReachEveryRecord) {
    AirshipGame game;
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));

    // The switch sits on each live object, so every entry of the list is checked, first off and
    // then on again.
    game.airships().StopShootUnlockDF();
    for (const auto* live : game.airships().GetDFDataStructList()) EXPECT_FALSE(live->Is_ShootDF_28);
    game.airships().RestartShootUnlockDF();
    for (const auto* live : game.airships().GetDFDataStructList()) EXPECT_TRUE(live->Is_ShootDF_28);
}

TEST(AirshipCollection, TheDisplayOrderPutsNewUnequippedKindsFirstThenEquippedOnesByGrade) {
    AirshipGame game;
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));  // grade 2
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));  // grade 4
    // Leaves 4001 as the only new kind. With 4002 equipped, the two differ in both things the
    // display order looks at.
    game.airships().SetDFNoNew("4002");
    ASSERT_TRUE(game.airships().EquipDF("4002"));

    // Must run before the stored list is read below, because this call also sorts that list. The
    // result puts 4001 first for being new and unequipped, the stored list puts 4002 first for its
    // grade 4.
    const auto order = game.airships().GetAllSortDFData();

    EXPECT_TRUE(SameRecords(order, {{"4001", 1, 0, 1}, {"4002", 1, 0, 0}}));
    // The stored list itself is sorted by grade, and so is the next save.
    EXPECT_TRUE(SameRecords(game.airships().GetAllDFData(), {{"4002", 1, 0, 0}, {"4001", 1, 0, 1}}));
    EXPECT_TRUE(game.airships().HaveNew());
    EXPECT_FALSE(game.airships().IsNew("4002"));
}

TEST(AirshipCollection, ARestartKeepsTheCollectionAndLeavesTheTutorialSet) {
    AirshipGame game;
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 4));
    ASSERT_TRUE(game.airships().UpDFLevel("4001"));
    ASSERT_TRUE(game.airships().AddDFFragment("4002", 1));
    ASSERT_TRUE(game.airships().EquipDF("4002"));
    game.Conquer(2);
    game.player().CheckEquipOpen();
    // The tutorial is still running when the game restarts. Its state is not carried over, but the
    // player's records and slots are.
    game.airships().ShowGuideDF();
    // A copy, so the comparison does not depend on the manager that the restart replaces.
    const auto records = game.airships().dFJsonDataStructs;

    game.restart();

    EXPECT_FALSE(game.airships().is_guide);
    EXPECT_TRUE(SameRecords(game.airships().dFJsonDataStructs, records));
    EXPECT_EQ(game.airships().dFEquipDataStructs, (Slots{"4002", "0", "-1"}));
    // The product is written out because 0.001f is not exact: 1500 times it lands one step above
    // 1.5 as a float, while 1000 and 2000 give exactly 1 and 2.
    EXPECT_EQ(Live(game.airships().GetDFDataStructList()),
              (std::vector<LiveValues>{{"4001", 2, 2000, 1500 * 0.001f, 1.5}, {"4002", 1, 500, 0, 3}}));
    // The hub must point to the manager of the new run, not to the one from before the restart.
    EXPECT_EQ(game.player().unlockDFManager, &game.airships());
    // The counter goes on from its saved value.
    EXPECT_TRUE(game.airships().UnlockEquipItem(2));
    EXPECT_EQ(game.Pref("DFUpCount"), 2);
}

TEST(AirshipCollection, TheAirshipStripRedrawsItsSlotsAndMarksEmptyOnesWhileAnOwnedKindIsUnequipped) {
    AirshipGame game;
    engine::Engine& engine = game.test.engine();
    auto& holder = engine.createObject("EquipListManager");
    auto& strips = holder.addComponent<EquipListManager>();
    auto& row = engine.createObject("missileList", &holder);
    auto& strip = row.addComponent<skillEquipList>();
    // The type for airships, the same number that RefreshList is given below.
    strip.type = 2;
    std::vector<EquipItem*> slots;
    for (int i = 0; i < 3; ++i) {
        auto& slot = engine.createObject("slot", &row);
        // Builds the chain noEquipGO, addGO, canEquipImg under the slot from the inside out, with
        // the blinking image at its end.
        auto& plus = engine.createObject(
            "canEquipImg", &engine.createObject("addGO", &engine.createObject("noEquipGO", &slot)));
        plus.addComponent<engine::Image>();
        slots.push_back(&slot.addComponent<EquipItem>());
        strip.list.push_back(slot.handle());
    }
    strips.missileList = row.handle();

    strips.CheckEquipEffect(2);  // not a strip: nothing
    strips.RefreshList(1);       // no skill strip here: nothing
    // Still 0, so neither call has touched the slots.
    EXPECT_EQ(slots[1]->type, 0);

    strips.RefreshList(2);
    // The redraw gives each slot its index, type and state. Slot 1 is locked, hence -1.
    EXPECT_EQ(slots[1]->idx, 1);
    EXPECT_EQ(slots[1]->type, 2);
    EXPECT_EQ(slots[1]->state, -1);

    // Owning a kind makes the empty slot blink 0.2 s later.
    ASSERT_TRUE(game.airships().AddDFFragment("4001", 1));
    // Not yet: the blinking starts after a delay, so the test lets 0.2 s pass before it looks
    // again.
    EXPECT_FALSE(slots[0]->Blinking());
    engine.runFor(0.2);
    EXPECT_TRUE(slots[0]->Blinking());
    // A locked slot cannot take an airship, so it does not blink even while one is waiting.
    EXPECT_FALSE(slots[1]->Blinking());

    // Equipping it leaves nothing to equip; the strip shows the new slot values after a redraw.
    ASSERT_TRUE(game.airships().EquipDF("4001"));
    strips.RefreshList(2);
    // Lets the same delay pass, so that a blink started by the redraw would be seen.
    engine.runFor(0.2);
    EXPECT_EQ(slots[0]->state, 1);
    EXPECT_EQ(slots[0]->equipId, "4001");
    EXPECT_FALSE(slots[0]->Blinking());
}

}  // namespace
