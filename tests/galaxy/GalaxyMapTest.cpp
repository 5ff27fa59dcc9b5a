#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleGame.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/GalaxyManager.h"
#include "galaxy/GalaxyUIItem.h"
#include "galaxy/GalaxyUITotalItem.h"
#include "galaxy/PlanetLineManager.h"
#include "support/MapTravel.h"
#include "tutorial/Guide.h"
#include "ui/UIManagerData.h"

namespace {

using battle_game::BattleGame;
using battle_game::Shown;
using testing_support::planetRow;

// Galaxy 1: 1001 -> 1002 -> 1003 -> 1004 -> {1005, 1006}; 1005 -> {1006, 1007}; 1006 -> 1007, its last.
// So 1006 needs 1004 and 1005, and 1007 needs 1005 and 1006. Galaxy 2: 1008 -> 1009.
std::string MapPlanets() {
    auto planet = [](const char* id, const char* next, const char* galaxy = "1", const char* first = "0") {
        return planetRow({{"ID", id}, {"NextIDs", next}, {"Galaxy", galaxy}, {"First", first}, {"HP", "50"}});
    };
    return testing_support::table({planet("1001", "1002", "1", "1"), planet("1002", "1003"),
                                   planet("1003", "1004"), planet("1004", "1005|1006"),
                                   planet("1005", "1006|1007"), planet("1006", "1007"), planet("1007", ""),
                                   planet("1008", "1009", "2", "1"), planet("1009", "", "2")});
}

struct MapGame : BattleGame {
    MapGame() {
        testing_support::writePlanetTables(test, MapPlanets());
        // Planet 1001 alone has an orbit.
        test.writeAsset("Json/GalaxyLayout.json", R"({"1": [
            {"id": 1001, "x": -800, "y": 0, "orbit": [[-800, 0], [0, -800], [800, 0], [0, 800]]},
            {"id": 1002, "x": -600, "y": 0}, {"id": 1003, "x": -400, "y": 0}, {"id": 1004, "x": -200, "y": 0},
            {"id": 1005, "x": 0, "y": 200}, {"id": 1006, "x": 0, "y": -200}, {"id": 1007, "x": 300, "y": 0}],
            "2": [{"id": 1008, "x": -500, "y": 0}, {"id": 1009, "x": 500, "y": 0}]})");
    }
    Galaxy3D& map() { return *Galaxy3D::_instance; }
    GalaxyManager& hub() { return *GalaxyManager::_instance; }
    GalaxyUIItem& item(int id) { return *hub().GetPlanetGO(id); }
    size_t lines(int galaxy) { return hub().GetGalaxy(galaxy)->lineParent->children().size(); }
    // Conquers the planet under attack and presses the victory panel's next button.
    void Conquer() {
        planet().KilledBy(0, nullptr);
        run(5.05);
        ASSERT_TRUE(engine::componentOf<engine::Button>(UIManagerData::Instence->NextButton)->click());
        run(0.55);  // the fade to the map
    }
    void Pass(std::initializer_list<const char*> ids) {
        for (const char* id : ids) LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(id);
    }
};

struct ItemState {
    int id;
    int occupyState;
    bool mist;
    bool canOccupy;
    int halo;  // 0 attack colour, 1 passed colour, -1 white
};

// A planet is passed, under attack or other; out of reach it is in mist; while no fight runs the planets
// in reach show the can-occupy effect and the attack colour.
TEST(GalaxyMap, PlanetStatesFollowThePassedListAndTheFight) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> passed;
        int underAttack;  // 0: none, and no fight
        std::vector<ItemState> expected;
    };
    const Case cases[] = {
        {"four passed, none under attack",
         {"1001", "1002", "1003", "1004"},
         0,
         {{1004, 2, false, false, 1},
          {1005, 0, false, true, 0},
          {1006, 0, true, false, -1},
          {1007, 0, true, false, -1},
          {1008, 0, false, true, 0}}},
        {"a fight on 1005",
         {"1001", "1002", "1003", "1004"},
         1005,
         {{1005, 1, false, false, -1}, {1006, 0, true, false, -1}, {1008, 0, false, false, -1}}},
        {"1005 passed opens 1006, not yet 1007",
         {"1001", "1002", "1003", "1004", "1005"},
         0,
         {{1005, 2, false, false, 1}, {1006, 0, false, true, 0}, {1007, 0, true, false, -1}}},
        {"all of galaxy 1",
         {"1001", "1002", "1003", "1004", "1005", "1006", "1007"},
         0,
         {{1007, 2, false, false, 1}, {1008, 0, false, true, 0}, {1009, 0, true, false, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapGame game;
        game.start();
        game.Pass(c.passed);
        if (c.underAttack != 0) {
            game.planets().SetUsedPlanetData(c.underAttack);
        } else {
            game.planets().ClearUsedPlanetData();
            game.display().state = Stage_Type::Null;
        }
        game.hub().InitData();
        game.hub().RefreshAllPlanet();
        for (const ItemState& want : c.expected) {
            SCOPED_TRACE(want.id);
            const GalaxyUIItem& item = game.item(want.id);
            EXPECT_EQ(item.occupyState, want.occupyState);
            EXPECT_EQ(item.MistShown(), want.mist);
            EXPECT_EQ(Shown(item.canOccupyEffect), want.canOccupy);
            EXPECT_EQ(Shown(item.occupyGO), want.occupyState == 2);
            EXPECT_EQ(Shown(item.occupyingImg), want.occupyState == 1);
            EXPECT_EQ(item.haloColor, want.halo < 0 ? glm::vec4{1.0f} : game.map().haloColorList[want.halo]);
        }
    }
}

// Lines run into every planet reached or in reach; with fewer than four passed, galaxy 1 shows the links
// into its first four planets only.
TEST(GalaxyMap, AGalaxyIsBuiltWithTheLinksIntoThePlanetsInReach) {
    struct Case {
        std::initializer_list<const char*> passed;
        size_t lines;
    };
    for (const Case& c : {Case{{}, 3}, Case{{"1001", "1002", "1003", "1004"}, 4},
                          Case{{"1001", "1002", "1003", "1004", "1005"}, 6}}) {
        SCOPED_TRACE(c.lines);
        MapGame game;
        game.start();
        game.Pass(c.passed);
        game.hub().InitData();
        EXPECT_EQ(game.lines(1), c.lines);
        EXPECT_EQ(game.lines(2), 0u);
    }
}

// From 1004 on, a victory opens the map on the conquered planet with the touch blocker on, draws the links
// into the planets it brought in reach one after another, clears their mist and lights their effect, and
// lets taps in once the last is drawn; a tap zooms into a planet and its conquer button starts the fight.
// The galaxy's last planet plays its occupation and leads to the next galaxy.
TEST(GalaxyMap, VictoriesTravelAcrossTheGalaxyIntoTheNext) {
    MapGame game;
    game.startOn(1004);
    game.Pass({"1001", "1002", "1003"});
    Guide::_instence->galaxyGuide = 1;
    game.Conquer();
    Galaxy3D& map = game.map();
    ASSERT_TRUE(map.isShowing());
    EXPECT_EQ(map.galaxyID, 1);
    EXPECT_EQ(Guide::_instence->galaxyGuide, 2);
    EXPECT_TRUE(map.MaskTouchEnabled());
    EXPECT_FALSE(map.CanTapPlanet());
    EXPECT_FALSE(Shown(game.item(1005).canOccupyEffect)) << "lit when its link is drawn";
    EXPECT_TRUE(game.item(1005).MistShown());
    const size_t before = game.lines(1);
    // One link, 1004 -> 1005, from 1.5 s to 2.5 s; 1006 stays out of reach. It is the last link drawn, so it
    // lets taps in and starts the map's tutorial step. (The map opened 0.05 s ago.)
    game.run(1.4);
    EXPECT_EQ(game.lines(1), before);
    game.run(0.1);
    ASSERT_EQ(game.lines(1), before + 1);
    const auto& line =
        *game.hub().GetGalaxy(1)->lineParent->children().back()->getComponent<PlanetLineManager>();
    EXPECT_EQ(line.planetIDList, (std::vector<int>{1004, 1005}));
    game.run(0.85);
    EXPECT_TRUE(map.MaskTouchEnabled());
    game.run(0.15);
    EXPECT_FALSE(map.MaskTouchEnabled());
    game.run(0.15);  // the mist clears, then the effect lights
    EXPECT_TRUE(Shown(game.item(1005).canOccupyEffect));
    EXPECT_FALSE(game.item(1005).MistShown());
    EXPECT_TRUE(game.item(1006).MistShown());
    EXPECT_EQ(Guide::_instence->stepNum, 1012);

    // A passed planet has no conquer button; a tap during the zoom does nothing.
    ASSERT_TRUE(engine::componentOf<engine::Button>(game.item(1004).ItemBtn)->click());
    EXPECT_FALSE(map.CanTapPlanet());
    game.run(Galaxy3D::kZoomTime + Galaxy3D::kLayerReady + 0.05);
    EXPECT_TRUE(map.planetLayerReady());
    EXPECT_EQ(map.planentID, 1004);
    EXPECT_FALSE(Shown(map.conquerBtn));
    map.ConquerPlanent();
    EXPECT_TRUE(map.isShowing()) << "refused";
    ASSERT_TRUE(engine::componentOf<engine::Button>(map.bt_close)->click());
    EXPECT_TRUE(map.CanTapPlanet());

    ASSERT_TRUE(testing_support::TravelTo(game.engine(), 1005));
    EXPECT_FALSE(map.isShowing());
    EXPECT_EQ(game.planetInUse(), 1005);
    EXPECT_EQ(game.planets().last_planet_id, 1004);
    EXPECT_TRUE(MainWindow_UI::_MainWindow_UI->is_inMainLayer);
    EXPECT_FALSE(game.ship().bGameOver) << "the fight has begun";

    // 1005 opens 1006 (from 1004 at 0 s, from 1005 at 2 s), and 1007 still waits for 1006.
    game.Conquer();
    game.run(1.45 + 2.0 + 0.9);
    EXPECT_TRUE(map.MaskTouchEnabled());
    EXPECT_FALSE(Shown(game.item(1006).canOccupyEffect));
    game.run(0.15);
    EXPECT_FALSE(map.MaskTouchEnabled());
    game.run(0.15);
    EXPECT_TRUE(Shown(game.item(1006).canOccupyEffect));
    EXPECT_FALSE(Shown(game.item(1007).canOccupyEffect));
    ASSERT_TRUE(testing_support::TravelTo(game.engine(), 1006));
    game.Conquer();
    ASSERT_TRUE(testing_support::TravelTo(game.engine(), 1007));

    // The galaxy's last planet: the map opens on the whole galaxy, its links fade and the halo swells over
    // it, then the planets orbit and the next galaxy is offered; the blocker holds until then.
    game.planet().KilledBy(0, nullptr);
    game.run(5.05);
    ASSERT_TRUE(engine::componentOf<engine::Button>(UIManagerData::Instence->NextButton)->click());
    game.run(0.55);
    EXPECT_TRUE(map.isConquer);
    EXPECT_EQ(map.galaxyID, 1);
    EXPECT_TRUE(map.MaskTouchEnabled());
    engine::GameObject& halo = *map.halo.get();
    game.run(1.5);  // 2.05 s after the call
    EXPECT_TRUE(halo.activeSelf());
    game.run(2.0);  // 4.05 s
    EXPECT_FLOAT_EQ(halo.transform().localScale().x, GalaxyManager::kHaloScale);
    EXPECT_FALSE(Shown(map.nextGalaxyBtn));
    game.run(1.5);  // 5.55 s
    EXPECT_FALSE(halo.activeSelf());
    EXPECT_EQ(halo.transform().localScale(), glm::vec3{1.0f}) << "ready for the next galaxy's occupation";
    EXPECT_EQ(game.item(1001).isRun, true);
    EXPECT_EQ(engine::componentOf<engine::Animator>(map.gameObject().handle())->currentState(1),
              "GalaxyOccupyFinish");
    EXPECT_TRUE(Shown(map.nextGalaxyBtn));
    EXPECT_TRUE(map.MaskTouchEnabled());
    game.run(1.5);  // the glide to the orbit, then the orbit
    EXPECT_NE(game.item(1001).gameObject().transform().localPosition(), glm::vec3(-800, 0, 0));
    EXPECT_EQ(game.item(1002).gameObject().transform().localPosition(), glm::vec3(-600, 0, 0)) << "no orbit";

    ASSERT_TRUE(engine::componentOf<engine::Button>(map.nextGalaxyBtn)->click());
    EXPECT_EQ(map.galaxyID, 2);
    EXPECT_FALSE(map.MaskTouchEnabled());
    EXPECT_TRUE(game.hub().GetGalaxy(2)->gameObject().activeSelf());
    EXPECT_FALSE(game.hub().GetGalaxy(1)->gameObject().activeSelf());
    game.run(1.5);
    ASSERT_TRUE(testing_support::TravelTo(game.engine(), 1008));
    EXPECT_EQ(game.planetInUse(), 1008);
}

}  // namespace
