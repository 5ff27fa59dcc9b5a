/*
 * Loads buff tables written for each test and checks the parsed values, the lookup by ID, the
 * handling of a bad row and the description text. ReadBuffData reads its file as soon as the
 * component is added, so the asset has to be written first. ReadTextConfig reads only on the first
 * tick, so the description test ticks before it asks for text.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/ReadBuffData.h"
#include "data/ReadTextConfig.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// The number in buff_1 and buff_33 is the buff's Function, not its ID: rows 1 and 2 below share
// "Tap damage", rows 3 to 6 "Coins".
constexpr const char* kTexts = R"(<Root>
  <PlanetInfo><T ID="noWay" English="None"/></PlanetInfo>
  <Buff><T ID="buff_1" English="Tap damage"/><T ID="buff_33" English="Coins"/></Buff>
</Root>)";

// number is passed as text so that a test can give a decimal such as "2.5". Chance is stored in
// ten-thousandths: 2500 is read as 0.25.
std::string BuffRow(int id, int function, int numberType, const char* number) {
    return "<row ID=\"" + std::to_string(id) + "\" Type=\"1\" Function_type=\"1\" Function=\"" +
           std::to_string(function) + "\" Duration=\"60\" Chance=\"2500\" Number_type=\"" +
           std::to_string(numberType) + "\" Number=\"" + number + "\"/>";
}

TEST(ReadBuffData, ReadsEveryColumnWhenCreated) {
    TestEngine t;
    t.writeAsset("Xml/Buff表.xml", "<root>" + BuffRow(7, 33, 1, "1500") + BuffRow(7, 1, 2, "1") + "</root>");
    engine::LogCapture log;
    const auto& buffs = t.engine().createObject("Start").addComponent<ReadBuffData>();
    EXPECT_EQ(ReadBuffData::_instance, &buffs);
    EXPECT_EQ(buffs.FilePath, "Xml/Buff表");
    ASSERT_EQ(buffs._data_list.size(), 2u);
    const BUFFDataStruct* buff = buffs.GetDataByID(7);
    ASSERT_EQ(buff, &buffs._data_list[0]);  // the first of two rows with one ID
    EXPECT_EQ(buff->Type, 1);
    EXPECT_EQ(buff->Function_type, 1);
    EXPECT_EQ(buff->Function, DataStruct::ALL_COIN_UP);
    EXPECT_EQ(buff->Duration, 60);
    EXPECT_FLOAT_EQ(buff->Chance, 0.25f);
    EXPECT_EQ(buff->Number_type, 1);
    // Number_type 1 is a share in ten-thousandths, 1500 / 10000 = 0.15. Type 2 keeps the number as
    // written.
    EXPECT_FLOAT_EQ(buff->Number, 0.15f);
    EXPECT_EQ(buffs.GetDataByID(8), nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"ReadBuffDataFile BEGIN", "ReadBuffDataFile COMPLETE"}));
}

// Lookups go through an index by ID, which must take in rows read after it was made.
TEST(ReadBuffData, RowsReadAgainAreFoundAndTheFirstOfAnIdStays) {
    TestEngine t;
    t.writeAsset("Xml/Buff表.xml", "<root>" + BuffRow(7, 33, 1, "1500") + "</root>");
    auto& buffs = t.engine().createObject("Start").addComponent<ReadBuffData>();
    ASSERT_EQ(buffs.GetDataByID(7), &buffs._data_list[0]);
    // These lookups come before the second read on purpose: 9 has been missed once and must still
    // be found afterwards.
    EXPECT_EQ(buffs.GetDataByID(9), nullptr);
    t.writeAsset("Xml/Buff表.xml", "<root>" + BuffRow(7, 1, 2, "1") + BuffRow(9, 1, 2, "1") + "</root>");
    buffs.ReadBuffDataFile();

    // The second read adds to the list: the old row 7 stays at index 0, the new 7 goes to 1 and 9
    // to 2.
    ASSERT_EQ(buffs._data_list.size(), 3u);
    EXPECT_EQ(buffs.GetDataByID(7), &buffs._data_list[0]);
    EXPECT_EQ(buffs.GetDataByID(9), &buffs._data_list[2]);
}

TEST(ReadBuffData, EveryColumnIsStrict) {
    TestEngine t;
    t.writeAsset("Xml/Buff表.xml", "<root>" + BuffRow(1, 1, 1, "1") + R"(<row ID="2" Type="1"/>)" +
                                       BuffRow(3, 1, 1, "1") + "</root>");
    engine::LogCapture log;
    const auto& buffs = t.engine().createObject("Start").addComponent<ReadBuffData>();
    // Row 2 lacks Function_type and ends the load, so the valid row 3 is not read.
    EXPECT_EQ(buffs._data_list.size(), 1u);
    EXPECT_TRUE(log.contains("attribute \"Function_type\""));
    EXPECT_FALSE(log.contains("ReadBuffDataFile COMPLETE"));
}

TEST(ReadBuffData, GetBuffDescJoinsNameSeparatorAndSignedValue) {
    struct Case {
        const char* name;
        int id;
        int type;
        const char* expected;
    };
    // No row has ID 0; its "None" is the noWay text from PlanetInfo. For the decimals, 1234 /
    // 10000 = 0.1234, shown as 12.34%.
    const Case cases[] = {
        {"id 0, type 1", 0, 1, "None"},
        {"id 0, other type", 0, 2, "None"},
        {"unknown id", 99, 1, ""},
        {"percent in general format", 1, 1, "Tap damage: +15%"},
        {"other type breaks the line", 1, 0, "Tap damage:\n+15%"},
        {"percent with decimals", 2, 1, "Tap damage: +12.34%"},
        {"flat amount", 3, 1, "Coins: +1500"},
        {"flat amount rounds a half down to even", 4, 1, "Coins: +2"},
        {"flat amount rounds a half up to even", 5, 1, "Coins: +6"},
        {"any other number type", 6, 1, "Coins: +"},
    };
    TestEngine t;
    t.writeAsset("Xml/文本表.xml", kTexts);
    t.writeAsset("Xml/Buff表.xml", "<root>" + BuffRow(1, 1, 1, "1500") + BuffRow(2, 1, 1, "1234") +
                                       BuffRow(3, 33, 2, "1500") + BuffRow(4, 33, 2, "2.5") +
                                       BuffRow(5, 33, 2, "5.5") + BuffRow(6, 33, 3, "1500") + "</root>");
    auto& start = t.engine().createObject("Start");
    start.addComponent<ReadTextConfig>();
    const auto& buffs = start.addComponent<ReadBuffData>();
    t.engine().tick(engine::Engine::kHeadlessStep);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buffs.GetBuffDesc(c.id, c.type), c.expected);
    }
}

}  // namespace
