// The chest, achievement, event and handbook tables: their cells and lookups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ReadAchievementData.h"
#include "data/ReadChestData.h"
#include "data/ReadEventActionData.h"
#include "data/ReadEventData.h"
#include "data/ReadGalaxyMapData.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Each case writes a one-row chest table and reads it as the component is added, with no tick in
// between. A bare reward id counts as one pair of weight 100. Once a weight is given, the cell
// needs at least two pairs: "3001|20" is refused, with or without a closing semicolon.
TEST(ReadChestData, RewardAndNumberCells) {
    struct Case {
        const char* number;
        const char* reward;
        bool loads;
        std::array<int, 2> range;
        IdWeightPairList pairs;
        // It is the id when the reward is a single pair, and 0 when there are several to choose
        // from.
        int single;  // getChestReward
    };
    const std::vector<Case> cases = {
        {"2|5", "3001", true, {2, 5}, {{3001, 100}}, 3001},
        {"2|5", "3001|20;3002|80", true, {2, 5}, {{3001, 20}, {3002, 80}}, 0},
        {"7", "3001", true, {7, 7}, {{3001, 100}}, 3001},  // a bare count is that count
        {"", "3001", true, {0, 0}, {{3001, 100}}, 3001},
        {"1|1", "3001|20", false, {}, {}, 0},
        {"1|1", "3001|20;", false, {}, {}, 0},
        {"1|1", "", false, {}, {}, 0},
        {"x", "3001", false, {}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + " / " + c.reward);
        // A fresh engine for each case keeps one case's asset and component out of the next.
        TestEngine t;
        t.writeAsset("Xml/宝箱表.xml",
                     std::string(R"(<root><row ID="1" Key="0" Type="3" Time="60" Number=")") + c.number +
                         "\" Reward=\"" + c.reward + "\"/></root>");
        // The capture has to be open before the component is added, because the table is read and
        // logged during that call.
        engine::LogCapture log;
        const auto& chests = t.engine().createObject("Start").addComponent<ReadChestData>();
        EXPECT_EQ(log.contains("ReadChestDataFile COMPLETE"), c.loads);
        const auto* row = chests.GetDataByID(1);
        ASSERT_EQ(row != nullptr, c.loads);
        // A refused row leaves nothing to compare, so the range and pairs of those cases are never
        // looked at.
        if (!row) continue;
        EXPECT_EQ(row->Number, c.range);
        EXPECT_EQ(row->Reward, c.pairs);
        EXPECT_EQ(row->getChestReward(), c.single);
    }
}

// The name and info cells need at least three parts split by "|": four are accepted, two are not.
// The reward needs two whole numbers split by a comma, so "2,50" gives type 2 and amount 50.
TEST(ReadAchievementData, LanguageTriplesAndRewardPairs) {
    struct Case {
        const char* cells;
        bool loads;
    };
    const std::vector<Case> cases = {
        {R"(name="a|b|c|d" info="x|y|z" reward="2,50")", true},
        {R"(name="a|b" info="x|y|z" reward="2,50")", false},
        {R"(name="a|b|c" info="x|y|z" reward="2")", false},
        {R"(name="a|b|c" info="x|y|z" reward="2,x")", false},
        {R"(name="a|b|c" reward="2,50")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        TestEngine t;
        t.writeAsset("Xml/成就表.xml",
                     std::string(R"(<root><row id="7" type="4" count="3" )") + c.cells + "/></root>");
        auto& object = t.engine().createObject("Start");
        const auto& achievements = object.addComponent<ReadAchievementData>();
        EXPECT_TRUE(achievements.GetAllData().empty()) << "loads when it starts";
        // Opened after the component is added, so that only what the first tick logs is counted.
        engine::LogCapture log;
        t.engine().tick(1.0 / 60);
        EXPECT_EQ(log.contains("ReadAchievementDataFile"), c.loads);
        if (!c.loads) continue;
        const auto* row = achievements.GetData(7);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Name_cn, "a");
        // The English name is the third part, not the second: "a|b|c|d" gives "c".
        EXPECT_EQ(row->Name_en, "c");
        EXPECT_EQ(row->RewardType, 2);
        EXPECT_EQ(row->Reward, 50);
    }
}

// The trigger table has one good row and one without Action. The good row stays readable, the bad
// one is named in the log by its number counted from 1, and the action table still loads in full.
TEST(ReadEventTables, StrictCellsAndLookups) {
    TestEngine t;
    t.writeAsset("Xml/事件触发表.xml", R"(<root><row ID="11" Type="3" Number="5" Time="0" Action="21"/>
      <row ID="12" Type="1" Number="10" Time="60"/></root>)");
    t.writeAsset(
        "Xml/事件行为表.xml",
        R"(<root><row ID="21" button_type="4" button_number="30" Action_type="8" Action_number="3001" Time="600"/></root>)");
    engine::LogCapture log;
    auto& object = t.engine().createObject("Start");
    const auto& triggers = object.addComponent<ReadEventData>();
    const auto& actions = object.addComponent<ReadEventActionData>();
    EXPECT_EQ(triggers.GetAllData().size(), 1u) << "a row without its Action stops the table";
    EXPECT_TRUE(log.contains("Xml/事件触发表: row 2: attribute \"Action\""));
    EXPECT_EQ(triggers.GetData(11)->Type, DataStruct::Event_Type::ESCAPE_CAPSULE_NO_BOOM);
    EXPECT_EQ(triggers.GetData(12), nullptr);
    EXPECT_TRUE(log.contains("事件行为表 COMPLETE"));
    const auto* action = actions.GetData(21);
    ASSERT_NE(action, nullptr);
    // The cells hold plain numbers, so these lines tie 4 to CONSUME_DIAMOND and 8 to ADD_BUFF.
    // Renumbering either enum would change what the table means.
    EXPECT_EQ(action->button_type, DataStruct::Event_Button_Type::CONSUME_DIAMOND);
    EXPECT_EQ(action->Action_type, DataStruct::Event_Action_Type::ADD_BUFF);
    EXPECT_EQ(action->Time, 600);
}

// The cases are the first and last number of each range, where an off-by-one would show: 8 still
// belongs to 1001 and 9 already to 1002. Zero falls into the first range, and 61, past the last
// one, gives 0. The lookup is static and needs no loaded table.
TEST(ReadGalaxyMapData, ConstellationOfAPlanetNumber) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 1001},  {8, 1001},  {9, 1002},  {19, 1002}, {20, 1003}, {38, 1003}, {39, 1004},
        {43, 1004}, {44, 1005}, {53, 1005}, {54, 1006}, {60, 1006}, {61, 0}};
    for (const auto& [number, constellation] : cases)
        EXPECT_EQ(ReadGalaxyMapData::GetGalaxyID(number), constellation) << number;
}

}  // namespace
