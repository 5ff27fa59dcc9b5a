/*
 * Writes small XML tables into a test engine, runs the planet start-up over them and checks what
 * the planet data holds and answers. The first three tests cover loading: where reading ends, how
 * columns are split and what a bad row leaves behind. The rest share a fixture with two galaxies
 * and set the passed-planet list directly, because conquest, output and buff sums follow from that
 * list. Tables must be written before the start-up runs, since the rows are already loaded when it
 * returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/PlanentDataMaganer.h"
#include "data/ReadBuffData.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"
#include "state/LoadPassedPlanetRecord.h"
#include "support/PlanetTables.h"

namespace {

using testing_support::planetRow;
using testing_support::table;

// Compares whole lines, so "1001" does not match a longer message that merely has it inside.
bool Logged(const engine::LogCapture& log, std::string_view line) {
    return std::ranges::find(log.lines(), line) != log.lines().end();
}

// Takes the first entry for the resource. The -1 for "no entry" cannot be mistaken for a load that
// gave zero rows.
int ReportedRows(std::string_view resource) {
    for (const auto& entry : DataLoadReport::Get().Entries())
        if (entry.resource == resource) return entry.rows;
    return -1;
}

TEST(PlanetTable, LoadsTheRowsBeforeTheFirstEmptyId) {
    // The report is shared between tests, and ReportedRows takes the first match, so an entry left
    // by an earlier load would hide this one.
    DataLoadReport::Get().Clear();
    // Has to exist before the start-up below, which is where the rows are read and logged.
    engine::LogCapture log;
    testing_support::TestEngine game;
    testing_support::writePlanetTables(
        game, table({
                  planetRow({{"ID", "1001"},
                             {"Key", "7"},
                             {"First", "1"},
                             {"Flightchance", "1|70;2|30"},
                             {"AirShipGroup_Type", "11|5;12|5;13|5"},
                             {"NextIDs", ""},
                             {"Event_ID", "3|4"}}),
                  planetRow({{"ID", "1002"}, {"First", "2"}, {"NextIDs", "1003|1004"}}),
                  planetRow({{"ID", ""}}),
                  // Nothing after the end is read, not even a row that would fail.
                  planetRow({{"ID", "1003"}, {"HP", "lots"}}),
                  "<!-- not a row -->",
              }));
    auto& planets = testing_support::startPlanetStartup(game).planets;

    // The row with the empty ID ends the table without being counted or treated as a failure, so
    // "ReadAllData" is still logged further down.
    ASSERT_EQ(planets.GetAllData().size(), 2u);
    EXPECT_EQ(ReportedRows("Xml/星球表"), 2);
    EXPECT_TRUE(Logged(log, "1001"));
    EXPECT_TRUE(Logged(log, "1002"));
    EXPECT_FALSE(Logged(log, "1003"));
    EXPECT_TRUE(Logged(log, "ReadAllData"));

    EXPECT_TRUE(planets.IsFirstPlanet(1001));
    EXPECT_FALSE(planets.IsFirstPlanet(1002)) << "only First 1 opens a galaxy";
    EXPECT_FALSE(planets.IsFirstPlanet(1003));

    const auto& first = *planets.GetPlanetData(1001);
    EXPECT_EQ(first.Key, "7");
    // Semicolons part the pairs and bars part ID from weight: "1|70;2|30" becomes {1, 70} and {2,
    // 30}.
    const IdWeightPairList waves = {{1, 70}, {2, 30}};
    EXPECT_EQ(first.Flightchance, waves);
    EXPECT_EQ(first.FirstStageFightRule, waves);
    // One column feeds three lists: of "11|5;12|5;13|5", airship 11 lands in the small list, 12 in
    // the large and 13 in the middle one.
    EXPECT_EQ(first.SmallAirship, (IdWeightPairList{{11, 5}}));
    EXPECT_EQ(first.LargeAirship, (IdWeightPairList{{12, 5}}));
    EXPECT_EQ(first.MiddleAirship, (IdWeightPairList{{13, 5}}));
    // Type 3 answers from the large list, whose single entry is 12. Type 4 gives 0 instead of an
    // error.
    EXPECT_EQ(first.GetSingleAirship_Type(3), 12);
    EXPECT_EQ(first.GetSingleAirship_Type(4), 0);
    // An empty NextIDs is a valid empty list, whereas an empty Event_ID fails its row, as the
    // bad-row test shows.
    EXPECT_TRUE(first.NextIDs.empty());
    EXPECT_EQ(first.Event_list, (std::vector<int>{3, 4}));
    EXPECT_EQ(planets.GetPlanetData(1002)->NextIDs, (std::vector<int>{1003, 1004}));
}

TEST(PlanetTable, LoadsTheAircraftTemplatesAfterThePlanets) {
    testing_support::TestEngine game;
    testing_support::writePlanetTables(
        game, testing_support::twoGalaxyPlanets(),
        R"(<root><row ID="1" number="3" prefabID="Wave_A" CD="2.5"/><row ID="2"/></root>)");
    auto& planets = testing_support::startPlanetStartup(game).planets;

    ASSERT_EQ(planets.planetRes.size(), 2u);
    const PlanetRes* wave = planets.GetPlanetResById(1);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->num, 3);
    EXPECT_EQ(wave->prefabID, "Wave_A");
    EXPECT_FLOAT_EQ(wave->CD, 2.5f);
    // This row has only an ID. The absent number and prefabID become 0 and empty text and do not
    // stop the load.
    const PlanetRes* bare = planets.GetPlanetResById(2);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->num, 0);
    EXPECT_EQ(bare->prefabID, "");
    // An unknown ID gives a null pointer, so callers have to test the result before using it.
    EXPECT_EQ(planets.GetPlanetResById(9), nullptr);
}

TEST(PlanetTable, ABadRowStopsTheLoadThereAndSkipsTheTemplates) {
    const struct {
        const char* name;
        testing_support::Attributes bad;
        const char* logged;
    } cases[] = {
        {"empty Event_ID", {{"ID", "1002"}, {"Event_ID", ""}}, "Xml/星球表: row 2: attribute \"Event_ID\""},
        {"fleet airship not in the airship table",
         {{"ID", "1002"}, {"AirShipGroup_Type", "11|5;99|5"}},
         "Xml/星球表: row 2: attribute \"AirShipGroup_Type\": airship 99 is not in the airship table"},
    };
    // The bad row stands between two good ones. 1001 stays, 1003 is not loaded although it is
    // valid, and the template table, valid too, is left unread.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        testing_support::TestEngine game;
        testing_support::writePlanetTables(
            game, table({planetRow({{"ID", "1001"}}), planetRow(c.bad), planetRow({{"ID", "1003"}})}),
            R"(<root><row ID="1"/></root>)");
        auto& planets = testing_support::startPlanetStartup(game).planets;

        EXPECT_EQ(planets.GetAllData().size(), 1u) << "the rows before the bad one stay";
        EXPECT_TRUE(log.contains(c.logged));
        // This line marks a planet load that ran to its end, so it must be missing here.
        EXPECT_FALSE(Logged(log, "ReadAllData"));
        EXPECT_TRUE(planets.planetRes.empty());
    }
}

// The conquest queries over the two-galaxy table, with the passed-planet list set as each case needs.
class GalaxyQueries : public ::testing::Test {
protected:
    GalaxyQueries() : startup(start(game)) {}
    static testing_support::PlanetStartup start(testing_support::TestEngine& game) {
        testing_support::writePlanetTables(game);
        return testing_support::startPlanetStartup(game);
    }

    // Replaces the list without telling the planet data, so every query has to work from the list
    // as it stands when asked. The IDs are held as text here, while the queries take numbers.
    void passed(std::vector<std::string> ids) { startup.record.passedPlanetList = std::move(ids); }
    PlanentDataMaganer& planets() { return startup.planets; }

    // Must be declared ahead of startup: members are built in declaration order, and the
    // constructor hands game to start(), which writes files into it.
    testing_support::TestEngine game;
    testing_support::PlanetStartup startup;
};

TEST_F(GalaxyQueries, APlanetCanBeConqueredOnceEveryUnpassedPlanetLinkingToItIsPassed) {
    const struct {
        std::vector<std::string> passed;
        int planet;
        // 1001 and 1004 are open from the beginning, 1002 opens after 1001, and 1003 after 1004. A
        // planet already passed cannot be conquered again, so 1001 turns false once it is in the
        // list.
        bool canConquer;
    } cases[] = {
        {{}, 1001, true},  {{}, 1002, false},      {{"1001"}, 1002, true}, {{"1001"}, 1001, false},
        {{}, 1003, false}, {{"1004"}, 1003, true}, {{}, 1004, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "planet " << c.planet << " after " << c.passed.size() << " passed");
        passed(c.passed);
        EXPECT_EQ(planets().IsCanConquer(c.planet), c.canConquer);
    }
    // An ID that is not in the table throws instead of answering false.
    EXPECT_THROW(planets().IsCanConquer(1099), std::out_of_range);
}

TEST_F(GalaxyQueries, ConquerStateAndConquerGalaxy) {
    const struct {
        const char* name;
        std::vector<std::string> passed;
        int underAttack;  // 0: none
        // In these cases a galaxy's state is 2 while it has unpassed planets, 0 when all are
        // passed, and 1 when all are passed but one of them is under attack. conquerGalaxy is the
        // first galaxy whose state is not 0, so states 0 and 1 give 2. When both are 0 it falls
        // back to 1.
        int state1, state2, conquerGalaxy;
    } cases[] = {
        {"nothing passed", {}, 0, 2, 2, 1},
        {"galaxy 1 passed", {"1001", "1002"}, 0, 0, 2, 2},
        {"all passed, no planet under attack", {"1001", "1002", "1004", "1003"}, 0, 0, 0, 1},
        {"all passed, a planet of galaxy 2 under attack", {"1001", "1002", "1004", "1003"}, 1004, 0, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        passed(c.passed);
        // The planet under attack carries over from one case to the next, so a case without one
        // has to clear it.
        if (c.underAttack)
            ASSERT_TRUE(planets().SetUsedPlanetData(c.underAttack));
        else
            planets().ClearUsedPlanetData();
        EXPECT_EQ(planets().GetGalaxyConquerState(1), c.state1);
        EXPECT_EQ(planets().GetGalaxyConquerState(2), c.state2);
        EXPECT_EQ(planets().GetConquerGalaxy(), c.conquerGalaxy);
    }
    // Relies on the last case having left all four planets in the passed list.
    EXPECT_TRUE(planets().AllPassed());
}

TEST_F(GalaxyQueries, FirstPlanetOfEachGalaxy) {
    EXPECT_EQ(planets().GetAllGalaxy(), (std::vector<int>{1, 2}));
    EXPECT_EQ(planets().GetFirstPlanetID(), 1001);
    EXPECT_EQ(planets().GetFirstPlanetIDByGalaxy(1), 1001);
    EXPECT_EQ(planets().GetFirstPlanetIDByGalaxy(2), 1004)
        << "the planet flagged First, not the galaxy's first row";
    // The table's galaxies are 1 and 2, so 0 and 3 lie just outside each end.
    EXPECT_THROW(planets().GetFirstPlanetIDByGalaxy(0), std::out_of_range);
    EXPECT_THROW(planets().GetFirstPlanetIDByGalaxy(3), std::out_of_range);
}

TEST_F(GalaxyQueries, PassedOutputAddsUpIn64Bits) {
    passed({"1001", "1002"});
    // The sum is above 2,147,483,647, the largest signed 32-bit value, so adding in int would
    // overflow.
    EXPECT_EQ(planets().GetPassedOutput(), 3'000'000'000LL);
}

TEST_F(GalaxyQueries, PassedPlanetBuffSumsEveryKind) {
    const BuffSum none = planets().GetPassedPlanetBuff();
    // Every kind has an entry even when nothing is passed, so callers can look one up without
    // checking that it exists.
    ASSERT_EQ(none.size(), 34u);
    for (const auto& [kind, buff] : none) {
        EXPECT_EQ(buff.number_percent, 0) << kind;
        EXPECT_EQ(buff.number_value, 0) << kind;
    }

    passed({"1001", "1002", "1004"});
    const BuffSum sum = planets().GetPassedPlanetBuff();
    ASSERT_EQ(sum.size(), 34u);
    // 1001 adds 1500 and 1002 adds 500, giving 2000. Flat amounts and percentages are summed
    // apart, so the percent of the same kind stays 0.
    EXPECT_FLOAT_EQ(sum.at(DataStruct::TAP_DAMAGE).number_value, 2000);
    EXPECT_FLOAT_EQ(sum.at(DataStruct::TAP_DAMAGE).number_percent, 0);
    EXPECT_FLOAT_EQ(sum.at(DataStruct::SPELL_DAMAGE).number_percent, 0.1f);
    EXPECT_FLOAT_EQ(sum.at(DataStruct::PLANE_DAMAGE).number_value, 0);
}

TEST_F(GalaxyQueries, ThePassedPlanetBuffFollowsEachChangeOfTheListAndALoadOfTheBuffTable) {
    const auto expectSum = [&](float tapValue, float spellPercent, const char* after) {
        const BuffSum sum = planets().GetPassedPlanetBuff();
        EXPECT_FLOAT_EQ(sum.at(DataStruct::TAP_DAMAGE).number_value, tapValue) << after;
        EXPECT_FLOAT_EQ(sum.at(DataStruct::SPELL_DAMAGE).number_percent, spellPercent) << after;
    };
    passed({"1001", "1004"});
    expectSum(1500, 0.1f, "two passed");
    // The list keeps its length of two here, so a sum remembered by length alone would still give
    // 1500.
    startup.record.passedPlanetList[0] = "1002";
    expectSum(500, 0.1f, "one changed in place");
    startup.record.passedPlanetList.push_back("1001");
    expectSum(2000, 0.1f, "one more");

    // The buff table loaded again, 501 now worth 3000.
    game.writeAsset("Xml/Buff表2.xml",
                    table({R"(<row ID="501" Type="1" Function_type="1" Function="1" Duration="0" Chance="0" )"
                           R"(Number_type="2" Number="3000"/>)",
                           R"(<row ID="502" Type="1" Function_type="1" Function="1" Duration="0" Chance="0" )"
                           R"(Number_type="2" Number="500"/>)",
                           R"(<row ID="503" Type="1" Function_type="1" Function="2" Duration="0" Chance="0" )"
                           R"(Number_type="1" Number="1000"/>)"}));
    ReadBuffData& buffs = *ReadBuffData::_instance;
    // Reading appends, and the first row of an ID wins, so without this the old row 501 would
    // still be the one found.
    buffs._data_list.clear();
    buffs.FilePath = "Xml/Buff表2";
    buffs.ReadBuffDataFile();
    // The list is the same as in the step before, so only the new table can change the sum: 3000
    // from 501 plus 500 from 502.
    expectSum(3500, 0.1f, "the same list with the new table");
}

TEST_F(GalaxyQueries, ThePlanetUnderAttackAndTheLastPlanetAreSaved) {
    engine::Preferences& prefs = game.engine().prefs();
    ASSERT_TRUE(planets().SetUsedPlanetData(1002));
    // Compares pointers: the planet under attack is the loaded entry itself, not a copy of it.
    EXPECT_EQ(planets().used_planet_data, planets().GetPlanetData(1002));
    EXPECT_EQ(prefs.getString("CurrentPlanetID"), "1002");
    planets().SetLastPlanetData(1001);
    EXPECT_EQ(planets().last_planet_id, 1001);
    EXPECT_EQ(prefs.getInt("LastPlanetID"), 1001);

    planets().ClearUsedPlanetData();
    // Clearing leaves a planet record with ID 0, not a null pointer, so the data can still be
    // read. The saved ID becomes empty text.
    EXPECT_EQ(planets().used_planet_data->ID, 0);
    EXPECT_EQ(planets().GetCurGalaxyID(), 0);
    EXPECT_EQ(prefs.getString("CurrentPlanetID"), "");
}

}  // namespace
