/*
 * Checks how the readers of the missile, skill, counselor and airship tables turn XML cells into
 * rows, and what their lookups return. Each test writes its files into a TestEngine, adds the
 * reader as a component and compares rows, lookups and log lines. ReadDFData loads on the first
 * tick after it is added, the other readers while they are being added, so files and log capture
 * have to be in place before that point. A bad cell ends the load but leaves the rows before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/ReadAirshipData.h"
#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// A single slot gets the readers past their rules, which they read before the table; it is also
// the 1 that the config size checks expect.
constexpr const char* kRules = R"({"0": {"open": 1, "costType": 2, "costNum": 0}})";

// Turns row pointers into IDs, so a failed comparison prints numbers instead of addresses. The
// pointers must not be null.
std::vector<int> IDs(const std::vector<const DFDataStruct*>& rows) {
    std::vector<int> ids;
    for (const auto* row : rows) ids.push_back(row->ID);
    return ids;
}

TEST(ReadDFData, LoadsRulesEquipmentAndMissilesWhenItFirstStarts) {
    TestEngine t;
    t.writeAsset("Json/AirshipEquip.json", kRules);
    t.writeAsset("Xml/飞船装备.xml", R"(<root>
      <row ID="101" Key="15001" Level="1" ATK="12.5" AOE="1500" Frequency="2" DPS="30" Diamonds="5000000000"
           Piece="10" Type="2" ATKtpye="3" Default="1" speed="4.5" Atkmodle="1" resID="2001" Atknumbers="3"
           ATKtimes="0.5" interval="0.25"/>
      <row ID="102" Key="15001" Level="2"/>
    </root>)");
    t.writeAsset("Xml/导弹资源表.xml",
                 R"(<root><row id="2001" path="P/a" efmuzzle="E/m" efbaozha="E/b"/></root>)");
    engine::LogCapture log;
    // Adding the component sets _instance at once, but the rules and rows stay empty until the
    // tick below, so code that runs in between finds the reader without data.
    auto& df = t.engine().createObject("Start").addComponent<ReadDFData>();
    EXPECT_EQ(ReadDFData::_instance, &df);
    EXPECT_TRUE(df._data_list.empty());
    EXPECT_TRUE(df.DFEquipConfig.empty());
    t.engine().tick(engine::Engine::kHeadlessStep);

    EXPECT_EQ(df.DFEquipConfig.size(), 1u);
    ASSERT_EQ(df._data_list.size(), 2u);
    const DFDataStruct& row = df._data_list[0];
    EXPECT_EQ(row.Key, "15001");
    EXPECT_EQ(row.Level, 1);
    EXPECT_FLOAT_EQ(row.ATK, 12.5f);
    // The cell holds 1500 and the field 1.5: AOE is divided by 1000 on reading, while ATK is taken
    // as written.
    EXPECT_FLOAT_EQ(row.AOE, 1.5f);
    EXPECT_FLOAT_EQ(row.Frequency, 2);
    EXPECT_EQ(row.DPS, 30);
    // Five billion does not fit in 32 bits, so the field has to stay a 64-bit one.
    EXPECT_EQ(row.Diamonds, 5000000000);
    EXPECT_EQ(row.Piece, 10);
    EXPECT_EQ(row.Type, 2);
    // Read from the attribute spelled ATKtpye; the reader's attribute names have to match the
    // spelling in the table.
    EXPECT_EQ(row.ATKType, 3);
    EXPECT_EQ(row.Default, 1);
    EXPECT_FLOAT_EQ(row.speed, 4.5f);
    EXPECT_EQ(row.Atkmodle, 1);
    EXPECT_EQ(row.resID, 2001);
    EXPECT_EQ(row.Atknumbers, 3);
    EXPECT_FLOAT_EQ(row.ATKtimes, 0.5f);
    EXPECT_FLOAT_EQ(row.interval, 0.25f);
    EXPECT_EQ(df._data_list[1].Diamonds, 0);  // absent default reads give 0

    ASSERT_EQ(df.MissileDatas.size(), 1u);
    EXPECT_EQ(df.MissileDatas[0].path, "P/a");
    EXPECT_EQ(df.MissileDatas[0].efmuzzle, "E/m");
    EXPECT_EQ(df.MissileDatas[0].efbaozha, "E/b");
    // FilePath is left at the last file read, here the missile table, without its extension.
    EXPECT_EQ(df.FilePath, "Xml/导弹资源表");
    // The whole log is compared, so an additional line or a change of order fails: equipment is
    // reported before missiles.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ReadDFDataFile", "ReadMissileDataFile"}));
}

// An absent Diamonds cell reads as 0, but one that is present and empty is an error. Row 102 is
// not kept, row 101 is, and the missile table stays unread although its file is valid.
TEST(ReadDFData, AnEmptyDefaultCellFailsTheEquipmentAndSkipsTheMissiles) {
    TestEngine t;
    t.writeAsset("Json/AirshipEquip.json", kRules);
    t.writeAsset("Xml/飞船装备.xml",
                 R"(<root><row ID="101" Key="1" Level="1"/><row ID="102" Diamonds=""/></root>)");
    t.writeAsset("Xml/导弹资源表.xml", R"(<root><row id="2001"/></root>)");
    engine::LogCapture log;
    auto& df = t.engine().createObject("Start").addComponent<ReadDFData>();
    t.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(df._data_list.size(), 1u);
    // The message counts rows from 1, so the second row of the file is row 2.
    EXPECT_TRUE(log.contains("row 2: attribute \"Diamonds\""));
    EXPECT_TRUE(df.MissileDatas.empty());
    // The reader logs its name once the table is complete, so the line is missing after a failure.
    EXPECT_FALSE(log.contains("ReadDFDataFile"));
}

TEST(ReadDFData, LookupsGiveTheFirstMatchOrNothing) {
    TestEngine t;
    t.writeAsset("Json/AirshipEquip.json", kRules);
    t.writeAsset("Xml/飞船装备.xml", R"(<root>
      <row ID="1" Key="A" Level="1"/>
      <row ID="2" Key="A" Level="2" Default="1"/>
      <row ID="3" Key="B" Level="1" Default="1"/>
      <row ID="4" Key="B" Level="2"/>
      <row ID="5" Key="B" Level="2"/>
    </root>)");
    t.writeAsset("Xml/导弹资源表.xml",
                 R"(<root><row id="7" path="first"/><row id="7" path="second"/></root>)");
    auto& df = t.engine().createObject("Start").addComponent<ReadDFData>();
    t.engine().tick(engine::Engine::kHeadlessStep);

    // Rows 4 and 5 both have key B and level 2; the earlier one wins.
    EXPECT_EQ(df.GetData("B", 2), &df._data_list[3]);
    EXPECT_EQ(df.GetData("A", 3), nullptr);  // above the kind's last level
    EXPECT_EQ(df.GetData(2), &df._data_list[1]);
    EXPECT_EQ(df.GetData(9), nullptr);
    // Rows 2 and 3 are both marked Default, and again the first in the table is given.
    EXPECT_EQ(df.GetInitDFData(), &df._data_list[1]);
    // One row for each key, in table order: ID 1 for A and ID 3 for B, both at level 1.
    EXPECT_EQ(IDs(df.GetAllDF()), (std::vector<int>{1, 3}));
    EXPECT_EQ(&df.GetAllData(), &df._data_list);

    // The firing code writes into the shared row; the next lookup sees it.
    MissileData* missile = df.GetMissileDataById(7);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->path, "first");
    // The pointer leads to the stored row and not to a copy, so a write here lasts for later
    // lookups of the same id.
    missile->damage = 40;
    EXPECT_EQ(df.GetMissileDataById(7)->damage, 40);
    EXPECT_EQ(df.GetMissileDataById(8), nullptr);
}

TEST(ReadSkillData, ReadsItsCellsWhenCreated) {
    TestEngine t;
    t.writeAsset("Json/SkillEquip.json", kRules);
    t.writeAsset("Xml/技能表.xml", R"(<root>
      <row ID="4001" Type="2" Level="1" Type2="3" ATK="150" ATKtpye="4" Attack="6000000000" Range="2500"
           CDTime="12.5" Number="3" Diamonds="20" Piece="5" TypeId="9" Icon="Skill/a" buffID="0"/>
      <row ID="4002" Type="2" Level="2" CDTime="10" buffID="1201|0|1305"/>
    </root>)");
    engine::LogCapture log;
    // No tick follows: the rows are already there when addComponent returns.
    auto& skills = t.engine().createObject("Start").addComponent<ReadSkillData>();
    EXPECT_EQ(ReadSkillData::_instance, &skills);
    EXPECT_EQ(skills.skillEquipConfig.size(), 1u);
    ASSERT_EQ(skills._data_list.size(), 2u);
    const SkillDataStruct& row = skills._data_list[0];
    EXPECT_EQ(row.ID, 4001);
    EXPECT_EQ(row.Type, DataStruct::NUCLEAR_BOMB);
    EXPECT_EQ(row.Type2, 3);
    EXPECT_EQ(row.ATK, 150);
    EXPECT_EQ(row.ATKType, 4);
    // Like Diamonds in the missile equipment, Attack needs more than 32 bits; ATK is a separate
    // column.
    EXPECT_EQ(row.Attack, 6000000000);
    // 2500 in the cell becomes 2.5, the same division by 1000 as for AOE. CDTime is taken as
    // written.
    EXPECT_FLOAT_EQ(row.Range, 2.5f);
    EXPECT_FLOAT_EQ(row.CDTime, 12.5f);
    EXPECT_EQ(row.Number, 3);
    EXPECT_EQ(row.Diamonds, 20);
    EXPECT_EQ(row.Piece, 5);
    EXPECT_EQ(row.TypeId, 9);
    EXPECT_EQ(row.Icon, "Skill/a");
    // A buffID of 0 means no buff, so the list is empty instead of holding a zero.
    EXPECT_TRUE(row.BuffID.empty());
    // The cell 1201|0|1305 is split at the bars and its zero is dropped, which leaves two ids.
    EXPECT_EQ(skills._data_list[1].BuffID, (std::vector<int>{1201, 1305}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ReadSkillDataFile BEGIN", "ReadSkillDataFile COMPLETE"}));
}

// ID, CDTime and buffID have no default in the skill table. Each case puts one bad row after a
// good one, so the load must keep row 1, name the attribute in row 2 and stop without the closing
// log line.
TEST(ReadSkillData, StrictCellsFailTheLoad) {
    struct Case {
        const char* name;
        const char* badRow;
        const char* attribute;
    };
    const Case cases[] = {
        {"missing ID", R"(<row CDTime="1" buffID="0"/>)", "ID"},
        {"missing CDTime", R"(<row ID="2" buffID="0"/>)", "CDTime"},
        {"empty buffID", R"(<row ID="2" CDTime="1" buffID=""/>)", "buffID"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        t.writeAsset("Json/SkillEquip.json", kRules);
        t.writeAsset("Xml/技能表.xml",
                     std::string(R"(<root><row ID="1" CDTime="1" buffID="0"/>)") + c.badRow + "</root>");
        engine::LogCapture log;
        auto& skills = t.engine().createObject("Start").addComponent<ReadSkillData>();
        EXPECT_EQ(skills._data_list.size(), 1u);
        EXPECT_TRUE(log.contains(std::string("row 2: attribute \"") + c.attribute + "\""));
        EXPECT_FALSE(log.contains("ReadSkillDataFile COMPLETE"));
    }
}

TEST(ReadSkillData, LookupsByIdKindAndLevel) {
    TestEngine t;
    t.writeAsset("Json/SkillEquip.json", kRules);
    t.writeAsset("Xml/技能表.xml", R"(<root>
      <row ID="1" Type="3" Level="1" CDTime="1" buffID="0"/>
      <row ID="2" Type="1" Level="1" CDTime="1" buffID="0"/>
      <row ID="3" Type="3" Level="2" CDTime="1" buffID="0"/>
      <row ID="4" Type="1" Level="1" CDTime="1" buffID="0"/>
    </root>)");
    auto& skills = t.engine().createObject("Start").addComponent<ReadSkillData>();
    EXPECT_EQ(skills.GetData(3), &skills._data_list[2]);
    // The rows with ID 2 and ID 4 both have type 1 and level 1, so this also shows that the first
    // match is returned.
    EXPECT_EQ(skills.GetData(DataStruct::LASER, 1), &skills._data_list[1]);
    EXPECT_EQ(skills.GetData(DataStruct::DOUBLE_ATK, 3), nullptr);
    EXPECT_EQ(skills.GetData(9), nullptr);
    // Each type is listed once, in the order it first appears in the table: 3 before 1, not sorted
    // by number.
    EXPECT_EQ(skills.GetAllType(),
              (std::vector<DataStruct::Skill_Type>{DataStruct::DOUBLE_ATK, DataStruct::LASER}));
}

TEST(ReadCounselorData, ReadsRowsWhenCreatedAndGivesOneRowPerCounselor) {
    TestEngine t;
    t.writeAsset("Json/CounselorEquip.json", kRules);
    t.writeAsset("Xml/顾问表.xml", R"(<root>
      <row ID="1" Key="20" Level="1" Type="2" EFFECT="1201" increase="7" Diamonds="30" Piece="4"/>
      <row ID="2" Key="20" Level="2"/>
      <row ID="3" Key="10" Level="2"/>
      <row ID="4" Key="10" Level="1"/>
    </root>)");
    engine::LogCapture log;
    // The counselor reader also loads while it is added, so no tick is needed before the checks.
    auto& counselors = t.engine().createObject("Start").addComponent<ReadCounselorData>();
    EXPECT_EQ(ReadCounselorData::_instance, &counselors);
    EXPECT_EQ(counselors.CounselorEquipConfig.size(), 1u);
    ASSERT_EQ(counselors._data_list.size(), 4u);
    const CounselorDataStruct& row = counselors._data_list[0];
    EXPECT_EQ(row.Key, "20");
    EXPECT_EQ(row.Type, 2);
    EXPECT_EQ(row.EFFECT, 1201);
    // Filled from the attribute increase, written in lower case in the table.
    EXPECT_EQ(row.Increase, 7);
    EXPECT_EQ(row.Diamonds, 30);
    EXPECT_EQ(row.Piece, 4);
    // Key and level select the row here, and a level the key does not have gives null below. The
    // overload with one number looks up by ID.
    EXPECT_EQ(counselors.GetData("10", 2), &counselors._data_list[2]);
    EXPECT_EQ(counselors.GetData("10", 3), nullptr);
    EXPECT_EQ(counselors.GetData(4), &counselors._data_list[3]);
    // Picks the level 1 row of each key, wherever it stands: key 10 has its level 2 row first, yet
    // the row with ID 4 is returned.
    const auto firstLevels = counselors.GetAllCounselor();
    EXPECT_EQ(firstLevels, (std::vector<const CounselorDataStruct*>{&counselors._data_list[0],
                                                                    &counselors._data_list[3]}));
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ReadCounselorDataFile BEGIN", "ReadCounselorDataFile COMPLETE"}));
}

TEST(ReadAirshipData, ReadsRowsWhenCreatedAndDrawsItsChests) {
    TestEngine t;
    t.writeAsset("Xml/飞船表.xml", R"(<root>
      <row ID="301" Key="Ship_A" Type="2" HP="9000000000" Profit="4000000000" PeopleNumber="12" Size="2"
           speed="3.5" Atkmodle="1" resID="2002" ChestID="5001|1;5002|3"/>
      <row ID="302"/>
    </root>)");
    engine::LogCapture log;
    auto& airships = t.engine().createObject("Start").addComponent<ReadAirshipData>();
    EXPECT_EQ(ReadAirshipData::_instance, &airships);
    // The exact text is compared, and this reader's messages say ReadPlanetDataFile.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"ReadPlanetDataFile BEGIN", "ReadPlanetDataFile COMPLETE"}));
    const AirShipDataStruct* ship = airships.SelectAirshipDataWithID(301);
    ASSERT_EQ(ship, &airships._data_list[0]);
    EXPECT_EQ(ship->Key, "Ship_A");
    EXPECT_EQ(ship->Type, 2);
    // HP and Profit are both beyond the signed 32-bit range, so neither field can be narrowed.
    EXPECT_EQ(ship->HP, 9000000000);
    EXPECT_EQ(ship->Profit, 4000000000);
    EXPECT_EQ(ship->PeopleNumber, 12);
    EXPECT_EQ(ship->Size, 2);
    EXPECT_FLOAT_EQ(ship->speed, 3.5f);
    EXPECT_EQ(ship->Atkmodle, 1);
    EXPECT_EQ(ship->resID, 2002);
    // Semicolons separate the pairs and a bar separates an id from its weight, so 5001 has weight
    // 1 and 5002 has weight 3.
    EXPECT_EQ(ship->ChestID, (IdWeightPairList{{5001, 1}, {5002, 3}}));

    // The queued numbers are used up in order by the two draws below. Draw 0 falls within the
    // weight 1 of chest 5001, and draw 1 is past it and gives 5002.
    t.random().pushInt(0);
    t.random().pushInt(1);
    EXPECT_EQ(ship->GetRewardChestID(), 5001);
    EXPECT_EQ(ship->GetRewardChestID(), 5002);
    EXPECT_EQ(airships._data_list[1].GetRewardChestID(), 0);  // no ChestID: nothing to drop

    // Drops the two load messages, so that the comparison below sees only what the failed lookup
    // logs.
    log.clear();
    EXPECT_EQ(airships.SelectAirshipDataWithID(999), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{" SelectAirshipDataWithID : Not Found data ID = 999"}));
}

}  // namespace
