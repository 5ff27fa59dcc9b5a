/*
 * Checks the damage and meter figures of the tap and beam lasers, first on a lone ClickLaser and
 * then on the hits a planet receives. Modifiers are fed in the way the game gets them: as table
 * rows granted by planets that are marked as passed. The expected numbers all fit damage = (V + 10
 * x m) x (1 + P) and meter = 4 x m x (1 + P), where m is 1 for the tap and 2 for the beam. The
 * tables have to be written before the managers that use them start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/ClickLaser.h"
#include "battle/LaserBattle.h"
#include "data/ReadTyrrakData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/input/InputTimeline.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/TyrrakDataManage.h"
#include "support/PlanetTables.h"

namespace {

using testing_support::LaserBattle;
using testing_support::planetRow;
using testing_support::table;
using testing_support::TestEngine;

// A modifier row: `function` the kind (1 tap damage, 32 all damage), `numberType` 1 a fraction, 2 flat;
// the cell's value is the number x 10000.
std::string BuffRow(int id, int function, int numberType, const char* number) {
    // A fraction of 0.25 is passed as "2500", while a flat 10 is passed as "10".
    return "<row ID=\"" + std::to_string(id) + R"(" Type="1" Function_type="1" Function=")" +
           std::to_string(function) + R"(" Duration="0" Chance="0" Number_type=")" +
           std::to_string(numberType) + R"(" Number=")" + number + "\"/>";
}

// The title rank's tap-damage project at level 1: flat 10 (Tb), meter figure 4 (Td).
void WriteTitleRank(const TestEngine& test) {
    // Content refers to modifier 601, the row that StartWithPassedModifiers puts first in its
    // table, so the two ids must stay equal.
    test.writeAsset("Xml/Tyrrak表.xml", R"(<root><row ID="1" Level="0" Gold="0" Project_1="0"/></root>)");
    test.writeAsset("Xml/Tyrrak选项表.xml",
                    R"(<root><row ID="1001" Content="601" Gold="0" dps="4"/></root>)");
}

// The planets 1001.. each granting one of the modifiers 701.., all passed: their modifiers sum to P and V.
void StartWithPassedModifiers(TestEngine& test, const std::vector<std::string>& modifiers) {
    // Planet 1001 + i names modifier 701 + i as its effect, so the row at index i has to carry
    // that very id. With an empty list only row 601 remains, which gives the plain rank figures.
    std::string rows = BuffRow(601, 1, 2, "10");
    std::vector<std::string> planets;
    for (size_t i = 0; i < modifiers.size(); ++i) {
        const std::string buff = std::to_string(701 + i);
        rows += modifiers[i];
        planets.push_back(planetRow({{"ID", std::to_string(1001 + i)}, {"effect", buff}}));
    }
    std::string planetTable = "<root>";
    for (const auto& planet : planets) planetTable += planet;
    testing_support::writePlanetTables(test, planetTable + "</root>", "<root/>", rows);
    WriteTitleRank(test);
    // The battle has been played before and no planet is in use: the ship starts no battle of its own.
    test.engine().prefs().setInt("FirstGame", 1);
    auto startup = testing_support::startPlanetStartup(test, [](engine::GameObject& object) {
        object.addComponent<ReadTyrrakData>();
        object.addComponent<ReadTyrrakProjectData>();
        object.addComponent<TyrrakDataManage>();
    });
    // Being in the table is not enough: each planet is also recorded as passed, which is what
    // brings its modifier into the sums.
    for (size_t i = 0; i < modifiers.size(); ++i) startup.record.UpdatePassedPlanet(std::to_string(1001 + i));
}

// P = 0.25 + 0.25 (tap and all damage, as fractions), V = 1 + 1 (flat).
std::vector<std::string> HalfPercentTwoFlat() {
    return {BuffRow(701, 1, 1, "2500"), BuffRow(702, 32, 1, "2500"), BuffRow(703, 1, 2, "1"),
            BuffRow(704, 32, 2, "1")};
}

TEST(LaserDamage, DamageIsTheFlatSumPlusTheRankTimesTheMultiplierRaisedByThePercents) {
    struct Case {
        const char* name;
        std::vector<std::string> modifiers;
        float tapDamage, tapDps, beamDamage, beamDps;
    };
    // In the first case the tap deals (2 + 10) x 1.5 = 18 and the beam (2 + 20) x 1.5 = 33, with
    // meters 4 x 1.5 = 6 and 8 x 1.5 = 12. In the second, V adds 50 to both damages but leaves the
    // meters at 4 and 8.
    const Case cases[] = {
        {"P 0.5, V 2", HalfPercentTwoFlat(), 18, 6, 33, 12},
        {"P 0, V 50: the meter takes the rank's figure alone", {BuffRow(701, 1, 2, "50")}, 60, 4, 70, 8},
        {"no modifiers", {}, 10, 4, 20, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case keeps passed planets from one case out of the sums of the
        // next.
        TestEngine test;
        StartWithPassedModifiers(test, c.modifiers);
        auto& laser = test.engine().createObject("Laser").addComponent<ClickLaser>();
        laser.CalcDamage(1);
        EXPECT_FLOAT_EQ(laser.damage, c.tapDamage);
        EXPECT_FLOAT_EQ(laser.dps, c.tapDps);
        laser.CalcDamage(2);
        EXPECT_FLOAT_EQ(laser.damage, c.beamDamage);
        EXPECT_FLOAT_EQ(laser.dps, c.beamDps);
    }
}

TEST(LaserDamage, TapAndBeamHitsCarryTheirDamageAndMeterFigureToThePlanet) {
    LaserBattle b(
        {.beforeScene = [](TestEngine& test) { StartWithPassedModifiers(test, HalfPercentTwoFlat()); }});
    // The press is held for 2.7 s at the centre of the screen, long enough for the tap's hit and
    // then the beam's.
    b.engine().input().play(engine::InputTimeline().press(0, {540, 960}).release(2.7, {540, 960}));
    // At least two hits are required so that the first and the last, read below, are different
    // hits.
    b.engine().runFor(3);
    ASSERT_GE(b.planet->hits.size(), 2u);
    const auto& tap = b.planet->hits.front();
    const auto& beam = b.planet->hits.back();
    EXPECT_EQ(tap.causer, "eflaser2");
    EXPECT_FLOAT_EQ(tap.amount, 18);
    EXPECT_EQ(tap.custom, (std::vector<float>{0.5f, 6}));
    EXPECT_EQ(beam.causer, "eflaser1");
    EXPECT_FLOAT_EQ(beam.amount, 33);
    EXPECT_EQ(beam.custom, (std::vector<float>{0.5f, 12}));
}

}  // namespace
