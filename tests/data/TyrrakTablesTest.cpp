/*
 * Writes small rank, buff and project tables as XML assets and checks what their components make
 * of them. Both the ranks and the projects are read while the component is being added, so the
 * assets have to be written first and no tick is needed. The two differ on a bad row: the rank
 * table keeps the rows before it, while the project table ends up empty. Project rows that share
 * an ID are merged into one project with a level for each row, and GetBuffID leads from a level to
 * a row of the buff table.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/ReadBuffData.h"
#include "data/ReadTyrrakData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Gold is passed as text so that a test can write a number too large for an int.
std::string ProjectRow(int id, int content, const char* gold, int dps) {
    return "<row ID=\"" + std::to_string(id) + "\" Content=\"" + std::to_string(content) + "\" Gold=\"" +
           gold + "\" dps=\"" + std::to_string(dps) + "\"/>";
}

// Only the ID varies. Type and Function are the same in every buff row, so a test cannot tell
// buffs apart by them.
std::string BuffRow(int id) {
    return "<row ID=\"" + std::to_string(id) +
           R"(" Type="1" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="2" Number="1"/>)";
}

// Two ranks share level 2, and the lookup must return the one that comes first in the table, ID 2.
// A level that no row has gives null.
TEST(ReadTyrrakData, ReadsRanksWhenCreatedAndLooksUpTheFirstOfALevel) {
    TestEngine t;
    t.writeAsset("Xml/Tyrrak表.xml", R"(<root>
      <row ID="1" Level="1" Gold="3000000000" Project_1="1001"/>
      <row ID="2" Level="2" Gold="10" Project_1="1002"/>
      <row ID="3" Level="2" Gold="20" Project_1="1003"/>
    </root>)");
    engine::LogCapture log;
    const auto& ranks = t.engine().createObject("Start").addComponent<ReadTyrrakData>();
    EXPECT_EQ(ReadTyrrakData::_instance, &ranks);
    // Compares the entire log, so any further line, such as a warning about a row, would fail the
    // test.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ReadTyrrakDataFile BEGIN", "ReadTyrrakDataFile COMPLETE"}));
    ASSERT_EQ(ranks.GetAllTyrrak().size(), 3u);
    EXPECT_EQ(ranks.GetDataByLevel(1)->Gold, 3000000000);  // a 64-bit read
    EXPECT_EQ(ranks.GetDataByLevel(1)->Project_1, 1001);
    EXPECT_EQ(ranks.GetDataByLevel(2)->ID, 2);
    EXPECT_EQ(ranks.GetDataByLevel(3), nullptr);
}

// The second rank has no Gold. Reading stops there, the first rank stays, and the closing COMPLETE
// line is not written.
TEST(ReadTyrrakData, ABadRowKeepsTheRanksBeforeIt) {
    TestEngine t;
    t.writeAsset("Xml/Tyrrak表.xml", R"(<root><row ID="1" Level="1" Gold="1" Project_1="1001"/>
      <row ID="2" Level="2" Project_1="1002"/></root>)");
    engine::LogCapture log;
    const auto& ranks = t.engine().createObject("Start").addComponent<ReadTyrrakData>();
    EXPECT_EQ(ranks.GetAllTyrrak().size(), 1u);
    EXPECT_TRUE(log.contains("row 2: attribute \"Gold\""));
    EXPECT_FALSE(log.contains("ReadTyrrakDataFile COMPLETE"));
}

class ReadTyrrakProjectDataTest : public testing::Test {
protected:
    // Writes both tables, then adds the buff component followed by the project component, and
    // returns the latter. The buff table holds only 11, 12, 21 and 22; a project row may name
    // another ID to test a missing buff.
    const ReadTyrrakProjectData& Load(const std::string& rows) {
        t.writeAsset("Xml/Buff表.xml",
                     "<root>" + BuffRow(11) + BuffRow(12) + BuffRow(21) + BuffRow(22) + "</root>");
        t.writeAsset("Xml/Tyrrak选项表.xml", "<root>" + rows + "</root>");
        auto& start = t.engine().createObject("Start");
        buffs = &start.addComponent<ReadBuffData>();
        return start.addComponent<ReadTyrrakProjectData>();
    }
    TestEngine t;
    // Set by Load, and null until then. Tests use it to compare results with the buff table's own
    // rows.
    const ReadBuffData* buffs = nullptr;
};

// The rows of 1002 and 1001 alternate, which shows that grouping does not need them side by side.
// Project 1001 collects buffs 11 and 12 as levels 1 and 2, with gold and dps in lists of the same
// order. Buff 31 of project 1003 does not exist, yet the table still loads.
TEST_F(ReadTyrrakProjectDataTest, RowsOfOneIDFormItsLevelsInOrderOfFirstAppearance) {
    engine::LogCapture log;
    const auto& projects = Load(ProjectRow(1002, 21, "100", 5) + ProjectRow(1001, 11, "200", 6) +
                                ProjectRow(1002, 22, "300", 7) + ProjectRow(1001, 12, "400", 8) +
                                ProjectRow(1003, 31, "500", 9));
    EXPECT_EQ(ReadTyrrakProjectData::_instance, &projects);
    EXPECT_TRUE(log.contains("ReadTyrrakProjectDataFile BEGIN"));
    EXPECT_TRUE(log.contains("ReadTyrrakProjectDataFile COMPLETE"));
    ASSERT_EQ(projects.GetAllData().size(), 3u);
    EXPECT_EQ(projects.GetAllData()[0].ID, 1002);
    EXPECT_EQ(projects.GetAllData()[1].ID, 1001);
    EXPECT_EQ(projects.GetAllData()[2].ID, 1003);
    const TyrrakProjectDataStruct* project = projects.GetDataByID(1001);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->_buff_list, (std::vector<int>{11, 12}));
    EXPECT_EQ(project->_buff_gold, (std::vector<int64_t>{200, 400}));
    EXPECT_EQ(project->_buff_dps, (std::vector<int>{6, 8}));
    EXPECT_EQ(projects.GetDataByID(1003)->_buff_list.size(), 1u);
    EXPECT_EQ(projects.GetDataByID(1004), nullptr);
    // One kind for each project, in project order. It cannot come from the buffs, whose rows are
    // all alike.
    EXPECT_EQ(projects.GetAllType(),
              (std::vector<DataStruct::Buff_Type>{DataStruct::SPELL_DAMAGE, DataStruct::TAP_DAMAGE,
                                                  DataStruct::PLANE_DAMAGE}));
}

// Pointers are compared, so the result must be the buff table's own row and not a copy. Level 2 of
// project 1001 is the second entry of its list, buff 12.
TEST_F(ReadTyrrakProjectDataTest, GetBuffIDGivesTheBuffOfALevel) {
    const auto& projects = Load(ProjectRow(1002, 21, "1", 0) + ProjectRow(1001, 11, "1", 0) +
                                ProjectRow(1001, 12, "1", 0) + ProjectRow(1003, 99, "1", 0));
    EXPECT_EQ(projects.GetBuffID(1001, 2), buffs->GetDataByID(12));
    EXPECT_EQ(projects.GetBuffID(1001, 1), buffs->GetDataByID(11));
    EXPECT_EQ(projects.GetBuffID(1003, 1), nullptr);  // not in the buff table
    EXPECT_EQ(projects.GetBuffID(1004, 1), nullptr);  // no such project
    // A level outside the list throws, while an unknown project or buff gives null. Project 1001
    // has two levels, so 0 and 3 are the nearest bad values.
    EXPECT_THROW(projects.GetBuffID(1001, 0), std::out_of_range);
    EXPECT_THROW(projects.GetBuffID(1001, 3), std::out_of_range);
}

// The cost 3000000000 is above 2147483647, the largest 32-bit signed value, so row 2 is refused,
// although the rank table accepts the same number. The valid first row is dropped with it.
TEST_F(ReadTyrrakProjectDataTest, AGoldCostAbove32BitsFailsAndLeavesNoProjects) {
    engine::LogCapture log;
    const auto& projects = Load(ProjectRow(1001, 11, "100", 0) + ProjectRow(1001, 12, "3000000000", 0));
    EXPECT_TRUE(projects.GetAllData().empty());
    EXPECT_TRUE(log.contains("row 2: attribute \"Gold\""));
    EXPECT_FALSE(log.contains("ReadTyrrakProjectDataFile COMPLETE"));
}

}  // namespace
