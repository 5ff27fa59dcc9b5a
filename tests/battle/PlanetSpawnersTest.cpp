/*
 * Checks the ships a planet sends out by itself and what they leave behind. Tables of ships, wave
 * templates, chests and buffs go into a StageScene, which starts a planet and runs for simulated
 * seconds while the tests watch the player's target list, the plane count and the wallet. The
 * schedule tests measure when ships appear, the chest tests which chest a destroyed transport
 * leaves under the daily and owned limits. Tables and models have to be written before the step
 * that loads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/StageScene.h"
#include "battle/Transporter.h"
#include "data/ReadChestData.h"
#include "engine/core/Log.h"
#include "state/ReadChestManage.h"

namespace {

using stage_scene::StageScene;
using testing_support::planetRow;

// 11 rides in the approach waves; 61 is a transport ship, 71 a warship, 4000 the tutorial's transport.
constexpr std::string_view kShips = R"(<root>
<row ID="11" Key="Wave" Type="2" HP="30" Profit="10" Size="0" speed="4" Atkmodle="0"/>
<row ID="61" Key="Cargo" Type="6" HP="30" Profit="40" Size="1" ChestID="111|1;101|1"/>
<row ID="71" Key="War" Type="7" HP="30" Profit="40" Size="2" ChestID="101|1"/>
<row ID="4000" Key="Cargo" Type="6" HP="30" Profit="40" Size="1" ChestID="101|1"/>
</root>)";

// Template 101 is a string of one ship every 4 s, 102 every 6 s.
constexpr std::string_view kWaveTemplates = R"(<root>
<row ID="101" number="1" prefabID="" CD="4"/>
<row ID="102" number="1" prefabID="" CD="6"/>
</root>)";

// 111 is a key-less gold chest, 101 a gold chest; 301 a keyed card chest, 311 a key-less one.
constexpr std::string_view kChests = R"(<root>
<row ID="101" Key="0" Type="1" Time="0" Number="5|5" Reward="0"/>
<row ID="111" Key="-1" Type="1" Time="0" Number="5|5" Reward="0"/>
<row ID="301" Key="0" Type="3" Time="600" Number="2|2" Reward="0"/>
<row ID="311" Key="-1" Type="3" Time="0" Number="1|1" Reward="0"/>
</root>)";

// 1014 and 1015 grant transport (+20 %) and warship (+20 %) probability once passed; 1016 +100 %.
constexpr std::string_view kProbabilityBuffs = R"(
<row ID="602" Type="1" Function_type="1" Function="26" Duration="0" Chance="0" Number_type="1" Number="2000"/>
<row ID="603" Type="1" Function_type="1" Function="25" Duration="0" Chance="0" Number_type="1" Number="2000"/>
<row ID="604" Type="1" Function_type="1" Function="26" Duration="0" Chance="0" Number_type="1" Number="10000"/>)";

// Sets the ship, template and buff tables, replacing what the caller had there, but adds to the
// planets and leaves the rest alone. Planets 1014 to 1016 are thus known in each scene made with
// these options, while their buffs count only for a test that lists them as passed.
stage_scene::Options WithShips(stage_scene::Options options) {
    options.airships = kShips;
    options.templates = kWaveTemplates;
    options.moreBuffs = std::string(kProbabilityBuffs);
    options.morePlanets.push_back(planetRow({{"ID", "1014"}, {"effect", "602"}}));
    options.morePlanets.push_back(planetRow({{"ID", "1015"}, {"effect", "603"}}));
    options.morePlanets.push_back(planetRow({{"ID", "1016"}, {"effect", "604"}}));
    return options;
}

// Writes a bare model for each key used in the ship table, with the HP child as its only part.
// Call it before a ship is due, as the spawner loads the model by its key.
void WriteShipModels(StageScene& s) {
    for (const char* key : {"Wave", "Cargo", "War"})
        s.t.writeAsset(std::string("Prefab/AirShip/") + key + ".json", R"({"children": [{"name": "HP"}]})");
}

// A rule cell lists pairs of template and duration. In the first case template 101 runs for 10 s
// and sends waves at 0, 4 and 8; template 102 then takes over for 20 s and sends them at 10, 16,
// 22 and 28.
TEST(PlanetSpawners, ApproachWavesFollowTheScheduleOfTheRuleCell) {
    struct Case {
        const char* name;
        const char* rule;
        const char* flightTime;
        std::vector<double> waves;  // seconds into the approach
    };
    // An unknown template still uses up its time: 999 keeps the first 5 s silent, then 101 sends
    // waves at 5 and 9 before its 6 s are over.
    const Case cases[] = {
        {"two entries inside the approach", "101|10;102|20", "40", {0, 4, 8, 10, 16, 22, 28}},
        {"the approach's end stops the schedule", "101|10;102|20", "14", {0, 4, 8}},
        {"an entry without a template sends nothing until the next", "999|5;101|6", "40", {5, 9}},
        {"an empty rule", "", "40", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage_scene::Options options = WithShips({});
        options.morePlanets.push_back(planetRow({{"ID", "1011"},
                                                 {"HP", "600"},
                                                 {"FlightTime", c.flightTime},
                                                 {"Flightchance", c.rule},
                                                 {"SingleShipType", "11|1"}}));
        // The options must be complete by now, since the scene is built from them.
        StageScene s(options);
        WriteShipModels(s);
        s.StartPlanet(1011);
        // Each wave's single ship leaves its wave half a second after the wave starts.
        std::vector<double> waves;
        // A wave is noticed by the plane count going up between two frames. As each wave is a
        // single ship, one rise stands for one wave.
        int seen = 0;
        const double start = s.engine().time();
        // Runs well past the last expected wave at 28 s, so that a surplus wave would be counted
        // too.
        while (s.engine().time() - start < 38) {
            s.Run(StageScene::kFrame);
            if (s.player->FirstStageAllPlanes > seen) {
                seen = s.player->FirstStageAllPlanes;
                waves.push_back(s.engine().time() - start - 0.5);
            }
        }
        ASSERT_EQ(waves.size(), c.waves.size());
        // The tolerance covers the frame-wise sampling, which sees a ship only at the end of the
        // frame it came in.
        for (size_t i = 0; i < waves.size(); ++i) EXPECT_NEAR(waves[i], c.waves[i], 0.1) << "wave " << i;
    }
}

// The scale fits 1 / (1 - buff). A buff of 0.2 gives 1.25, so the 10 s period shrinks to 8 and the
// second transport comes at 18. A buff of 1 would divide by zero; the scale stops at 10 there,
// which makes the period 1 s and the second transport due at 11. The first one comes at 10 s in
// all cases.
TEST(PlanetSpawners, TransportsComeEveryPeriodFasterByTheirProbabilityBuffClampedBelowFlooding) {
    struct Case {
        const char* name;
        std::vector<std::string> passed;
        float scale;
        double second;  // when the second transport comes
    };
    const Case cases[] = {
        {"no buff", {}, 1.0f, 20},
        {"TRANSPORT_PROBABILITY 0.2", {"1014"}, 1.25f, 18},
        {"WARSHIP_PROBABILITY leaves transports alone", {"1015"}, 1.0f, 20},
        {"a buff of 100 % sends ten times as often", {"1016"}, 10.0f, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage_scene::Options options = WithShips({.passed = c.passed});
        // No approach; transports every 10 s, no warships, airships or fleets.
        options.morePlanets.push_back(planetRow({{"ID", "1012"},
                                                 {"HP", "600"},
                                                 {"TransportShip_CD", "10"},
                                                 {"TransportShip_Type", "61|1"},
                                                 {"WarShip_CD", "0"},
                                                 {"WarShip_Type", "71|1"}}));
        StageScene s(options);
        WriteShipModels(s);
        s.StartPlanet(1012);
        s.planet->OpenAutoShip();  // a second start replaces the first
        ASSERT_EQ(s.planet->curAutoShip.size(), 1u);
        // Type 0 is the transport timer, the same number FindTweenByType is asked for below. The
        // warships' period of 0 starts no timer, which is why the list has one entry.
        EXPECT_EQ(s.planet->curAutoShip[0].type, 0);

        // A reference to the live list, so its size can be read again after each run.
        const auto& ships = s.player->planetShips;
        s.Run(9.9);
        EXPECT_TRUE(ships.empty());
        s.Run(0.2);
        ASSERT_EQ(ships.size(), 1u);
        EXPECT_EQ(ships[0]->Type, Transporter::TransportType);
        EXPECT_FLOAT_EQ(s.planet->FindTweenByType(0).timeScale(), c.scale);
        // 10.1 s have passed, so this stops 0.1 s before the second transport is due; the next 0.2
        // s carry the clock past it.
        s.Run(c.second - 10.1 - 0.1);
        EXPECT_EQ(ships.size(), 1u);
        s.Run(0.2);
        EXPECT_EQ(ships.size(), 2u);
    }
}

// Key-less chests drop out once two were given today, keyed card chests once more than two are
// owned. Gold chest 101 has a key too, but is not a card chest, so it is still there when both
// filters apply.
TEST(PlanetSpawners, TheDropFiltersFollowTheDailyAndOwnedLimits) {
    struct Case {
        const char* name;
        int keylessToday;
        int keyedOwned;
        int chest;
    };
    // The scripted draws pick the first chest the filters leave in "311;301;101".
    const Case cases[] = {
        {"under both limits: the full list", 1, 2, 311},
        {"two key-less chests today: no more of them", 2, 0, 301},
        {"more than two keyed chests owned: no keyed card chest", 0, 3, 311},
        {"both: no card chest at all", 2, 3, 101},
    };
    // One scene serves all cases, because PickChest gets both counts as arguments and no planet
    // needs to be started.
    StageScene s(WithShips({}));
    s.t.writeAsset("Xml/宝箱表.xml", kChests);
    s.engine().createObject("ReadChestData").addComponent<ReadChestData>();
    AirShipDataStruct row;
    // The order counts: 311 comes first, so it is the one picked whenever the filters leave it in.
    row.ChestID = {{311, 1}, {301, 1}, {101, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Transporter::PickChest(row, c.keylessToday, c.keyedOwned), c.chest);
    }
}

TEST(PlanetSpawners, ATransportShotDownPaysItsEarningsAndDropsAChestWithinTheDailyLimit) {
    struct Case {
        const char* name;
        int ship;
        int keylessToday;
        int chest;  // 0: none
    };
    // Ship 61 lists 111 before 101. With no key-less chest given today it drops 111; after two of
    // them that one is filtered out and 101 is left. The warship's row names a chest as well, yet
    // none may drop.
    const Case cases[] = {
        {"a transport ship", 61, 0, 111},
        {"a transport ship after two key-less chests today", 61, 2, 101},
        {"a warship drops nothing", 71, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageScene s(WithShips({}));
        WriteShipModels(s);
        s.t.writeAsset("Xml/宝箱表.xml", kChests);
        s.engine().createObject("ReadChestData").addComponent<ReadChestData>();
        auto& chests = s.engine().createObject("ReadChestManage").addComponent<ReadChestManage>();
        // Gives the chest components a frame of their own before the planet starts.
        s.Run(StageScene::kFrame);
        s.StartPlanet(1003);
        ASSERT_EQ(s.planet->CurStage, Stage_Type::Shield);
        // Stands for the key-less chests already given today, and is set before the ship that will
        // be shot down exists.
        s.engine().prefs().setInt("CommonChestData", c.keylessToday);

        const auto& ships = s.player->planetShips;
        const AirShipDataStruct* row = ReadAirshipData::_instance->SelectAirshipDataWithID(c.ship);
        // The ship is made by hand rather than awaited from the spawner, which also lets a
        // warship's row go through Transporter.
        engine::GameObject* object = s.engine().instantiate("Prefab/AirShip/" + row->Key, glm::vec3(0.0f));
        auto& ship = object->addComponent<Transporter>();
        ship.InitAirShip(*row, s.planetObject);
        s.Run(StageScene::kFrame);
        ASSERT_EQ(ships.size(), 1u);
        const int64_t gold = s.Gold();
        // Far more than the row's 30 health, so one hit is certain to destroy the ship.
        ship.TakeDamage(1000, 0, nullptr, glm::vec3(0.0f), {});
        ship.TakeDamage(1000, 0, nullptr, glm::vec3(0.0f), {});  // a later hit pays nothing more
        s.Run(StageScene::kFrame);
        EXPECT_TRUE(ships.empty());
        // Both kinds have a profit of 40 in their rows, and exactly that is paid, once, whether or
        // not a chest drops.
        EXPECT_EQ(s.Gold(), gold + 40);
        if (c.chest == 0) {
            EXPECT_TRUE(chests._chest_list.empty());
        } else {
            ASSERT_EQ(chests._chest_list.size(), 1u);
            EXPECT_EQ(chests._chest_list[0].chest_ID, c.chest);
        }
    }
}

}  // namespace
