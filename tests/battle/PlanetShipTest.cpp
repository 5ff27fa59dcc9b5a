// The attacking enemy ship: made ready, its own flight and attack by mode, and its kill.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EnemyRange.h"
#include "battle/StageManager.h"
#include "engine/core/Engine.h"
#include "state/PlayerDataManager.h"

namespace {

using enemy_range::EnemyRange;

// Eight waypoints 4 apart across the view at 30 ahead: at speed 4, waypoint i is reached after i seconds.
std::vector<glm::vec3> Crossing() {
    // The points run from x = -14 to x = 14. Waypoint 2, at x = -6, is reached after 2 s and the
    // last one after 7 s, which is where the check times below come from.
    std::vector<glm::vec3> points;
    for (int i = 0; i < 8; ++i) points.push_back({-14.0f + 4.0f * i, 0.0f, 30.0f});
    return points;
}

// The health of 6000000000 does not fit in 32 bits, so the row has to carry it whole into the
// ship's float. The two stages show that joining the player's targets happens in both, while the
// plane count rises only in the approach.
TEST(PlanetShip, AShipMadeReadyTakesItsRowAndItsUsersLayerJoinsTheTargetsAndCountsInTheApproach) {
    for (const Stage_Type stage : {Stage_Type::Distance, Stage_Type::Shield}) {
        SCOPED_TRACE(static_cast<int>(stage));
        EnemyRange range({.stage = stage});
        engine::GameObject* object = range.engine().instantiate("Prefab/AirShip/S", glm::vec3(0, 0, 30));
        // Starts on another layer so that the planet's layer can only have come from InitAirship.
        object->layer = 0;
        auto& ship = object->addComponent<PlanetShip>();
        ship.InitAirship(EnemyRange::Row(7, 6000000000, 0, 13), range.planetObject);
        EXPECT_EQ(object->layer, range.planetObject->layer);
        EXPECT_EQ(ship.Atkmodle, 13);
        EXPECT_EQ(ship.Type, 7);
        EXPECT_EQ(ship.target.get(), range.playerObject);
        EXPECT_FLOAT_EQ(ship.HealthMax, 6e9f);
        EXPECT_FLOAT_EQ(ship.Health, 6e9f);
        EXPECT_EQ(range.player->planetShips, std::vector<EnemyShip*>{&ship});
        EXPECT_EQ(range.player->FirstStageAllPlanes, stage == Stage_Type::Distance ? 1 : 0);
    }
}

TEST(PlanetShip, AShipOfModeAboveTenFliesItsPathAndAttacksOnceOnReachingWaypointTwo) {
    // A moment in seconds since the start, with what must be true then.
    struct Check {
        double at;
        size_t shots;  // live ones
        bool flying;
    };
    struct Case {
        const char* name;
        int Atkmodle;
        int resID;
        std::vector<Check> checks;
        int minHits, maxHits;  // on the player's ship by the end
    };
    // The times sit just before and after each change. Mode 13 halts at 2 s, turns until 3, fires,
    // flies on at 5, loses the beam at 7.5 and turns until 8.5. Mode 15 halts at 2 s, fires and
    // flies from 2.5, halts again at 4.5 and flies on at 5.
    const Case cases[] = {
        {"11: one homing missile, flying on", 11, 1051, {{1.9, 0, true}, {2.1, 1, true}, {3, 1, true}}, 1, 1},
        {"12: a burst kept on the player for 2 s, flying on",
         12,
         1151,
         {{1.9, 0, true}, {2.1, 1, true}, {3.9, 1, true}, {4.1, 0, true}},
         8,
         8},
        {"13: a halt, a 1 s turn, the beam, 2 s later on with it for 2.5 s, a 1 s turn back",
         13,
         1251,
         {{1.9, 0, true},
          {2.5, 0, false},
          {3.1, 1, false},
          {4.9, 1, false},
          {5.1, 1, true},
          {7.4, 1, true},
          {7.6, 0, false},
          {8.4, 0, false},
          {8.6, 0, true}},
         1,
         100},
        {"15: a halt, a 0.5 s turn, on with a burst for 2 s facing the player, a halt and a 0.5 s turn back",
         15,
         1151,
         {{1.9, 0, true}, {2.2, 0, false}, {2.6, 1, true}, {4.4, 1, true}, {4.7, 0, false}, {5.2, 0, true}},
         8,
         8},
        {"14: no attack", 14, 1051, {{1.9, 0, true}, {2.5, 0, true}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyRange range;
        PlanetShip& ship =
            range.Ship(EnemyRange::Row(2, 100, 0, c.Atkmodle, 4, c.resID), Crossing()[0], Crossing());
        // Taken while the ship exists, because the reference to it must not be used once it has
        // flown off.
        const engine::ObjectHandle flying = ship.gameObject().handle();
        double now = 0;
        for (const Check& check : c.checks) {
            // Check times count from the start, so only the difference to the previous one is run.
            range.run(check.at - now);
            now = check.at;
            SCOPED_TRACE("at " + std::to_string(check.at));
            const auto live = range.LiveShots();
            ASSERT_EQ(live.size(), check.shots);
            EXPECT_EQ(ship.tween.isPlaying(), check.flying);
            // The homing missile flies free of its ship; the bursts and the beam hang on it as
            // children and move with it.
            if (!live.empty() && c.Atkmodle != 11) {
                EXPECT_EQ(live.front()->parent(), &ship.gameObject());
            }
        }
        EXPECT_EQ(ship.CurWayPoint >= 2, true);
        // Twelve seconds cover the longest flight: mode 13 spends 7 s on the path and stands still
        // for 3 s and then 1 s, which makes 11.
        range.run(12 - now);
        EXPECT_FALSE(flying) << "removed at the end of its path";
        // This list also keeps the shots that have ended, unlike LiveShots, so a second attack at
        // a later waypoint would show.
        EXPECT_EQ(range.shots.size(), c.Atkmodle == 14 ? 0u : 1u) << "one attack";
        // The range's player is read here as a hit counter: its Health is compared with a number
        // of hits.
        EXPECT_GE(range.player->Health, c.minHits);
        EXPECT_LE(range.player->Health, c.maxHits);
    }
}

// Tests the lowest mode and the last one below the limit. The ship is given a full path, and 10 s
// would be enough to fly all 7 s of it, so an unchanged position means the path was ignored.
TEST(PlanetShip, AShipOfModeTenOrLessNeitherFliesNorFires) {
    for (const int mode : {0, 10}) {
        SCOPED_TRACE(mode);
        EnemyRange range;
        PlanetShip& ship = range.Ship(EnemyRange::Row(2, 100, 0, mode), Crossing()[0], Crossing());
        range.run(10);
        EXPECT_TRUE(ship.gameObject().handle());
        EXPECT_EQ(ship.gameObject().transform().position(), Crossing()[0]);
        EXPECT_TRUE(range.shots.empty());
    }
}

TEST(PlanetShip, AKillPaysByKindInTheShieldSoldierAndConquestStagesAndCountsAPlaneInTheApproachOnce) {
    struct Case {
        const char* name;
        Stage_Type stage;
        int Type;
        int64_t Profit;
        int64_t gold;
        int planes;
    };
    // Gold is the kind's earnings plus the row's profit, times the stage's factor: (300 + 10) x
    // 1.5 = 465 in the soldier stage. The last row expects 4294967296 exactly, not 100 more:
    // single-precision numbers of that size lie 512 apart, so an added 100 is lost in rounding.
    const Case cases[] = {
        {"shield stage, airship: (AIRSHIP_EARNINGS 100 + 10) x 1", Stage_Type::Shield, 2, 10, 110, 0},
        {"shield stage, middle airship", Stage_Type::Shield, 5, 10, 110, 0},
        {"conquest stage, warship: (WARSHIP_EARNINGS 200 + 10) x 1", Stage_Type::Over, 7, 10, 210, 0},
        {"soldier stage, transport: (TRANSPORT_EARNINGS 300 + 10) x 1.5", Stage_Type::Soldier, 6, 10, 465, 0},
        {"an unknown kind earns as an airship", Stage_Type::Over, 9, 10, 110, 0},
        {"approach stage: no gold, one destroyed plane", Stage_Type::Distance, 7, 10, 0, 1},
        {"no stage shown: no gold, one destroyed plane", Stage_Type::Null, 2, 10, 0, 1},
        {"a reward beyond 32 bits is paid whole", Stage_Type::Over, 2, int64_t{1} << 32, int64_t{1} << 32, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyRange range({.stage = c.stage, .economy = true});
        range.t.random().pushFloat(0.5f);  // no tumble in the approach
        PlayerDataManager& wallet = *PlayerDataManager::_instance;
        const int64_t before = wallet.GoldCoin;
        PlanetShip& ship = range.Ship(EnemyRange::Row(c.Type, 50, c.Profit), {0, 0, 30});
        // The first hit already takes all 50 health. The other two land before any step can remove
        // the ship, and must add neither gold nor a second plane.
        for (int hit = 0; hit < 3; ++hit) ship.TakeDamage(50, 0, range.playerObject, glm::vec3(0.0f), {});
        EXPECT_TRUE(ship.bKill);
        EXPECT_EQ(wallet.GoldCoin - before, c.gold);
        EXPECT_EQ(range.player->DestroyPlanes, c.planes);
    }
}

TEST(PlanetShip, AShipCreatedKilledCannotDieUntilReleased) {
    EnemyRange range({.economy = true});
    PlayerDataManager& wallet = *PlayerDataManager::_instance;
    const int64_t before = wallet.GoldCoin;
    PlanetShip& ship = range.Ship(EnemyRange::Row(2, 50, 10), {0, 0, 30});
    const engine::ObjectHandle held = ship.gameObject().handle();
    // With the flag set beforehand, the full 50 damage neither pays nor removes the ship.
    ship.bKill = true;
    ship.TakeDamage(50, 0, range.playerObject, glm::vec3(0.0f), {});
    range.run(0.1);
    ASSERT_TRUE(held);
    EXPECT_EQ(wallet.GoldCoin, before);

    ship.bKill = false;
    // One point is enough now, although the ship began with 50: the earlier hit did lower its
    // health while the flag held back its death. The kill then pays 100 + 10.
    ship.TakeDamage(1, 0, range.playerObject, glm::vec3(0.0f), {});
    range.run(0.1);
    EXPECT_FALSE(held);
    EXPECT_EQ(wallet.GoldCoin - before, 110);
}

// In the approach a first draw below 0.2 makes the ship tumble: 0.1 does, 0.2 itself no longer
// does. In the shield stage the ship explodes at once.
TEST(PlanetShip, AKilledShipExplodesByItsKindAtOnceOrTumblesAwayFirstOneApproachKillInFive) {
    struct Case {
        const char* name;
        Stage_Type stage;
        int Type;
        std::vector<float> draws;
        const char* effect;
        glm::vec3 blast;  // where the effect appears
        double blastAfter;
        const char* sound;
    };
    const glm::vec3 at{0, 0, 30};
    const Case cases[] = {
        {"shield stage: at once",
         Stage_Type::Shield,
         7,
         {0.6f},
         "Boom3",
         at,
         0,
         "音乐音效/音效/爆炸-飞船-大1"},
        {"approach, draw 0.2: at once",
         Stage_Type::Distance,
         4,
         {0.2f},
         "Boom2",
         at,
         0,
         "音乐音效/音效/爆炸-飞船-中2"},
        {"approach, draw 0.1: a 0.6 s tumble 4 units along the first disc point",
         Stage_Type::Distance,
         2,
         {0.1f, 0.0f, 1.0f},
         "Boom3",
         at + glm::vec3(4, 0, 0),
         0.6,
         "音乐音效/音效/爆炸-飞船-中2"},
        {"any other kind: the small blast and no sound", Stage_Type::Shield, 9, {}, "Boom1", at, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyRange range({.stage = c.stage});
        for (const char* clip : {"音乐音效/音效/爆炸-飞船-大1", "音乐音效/音效/爆炸-飞船-中2"})
            range.t.writeAsset(std::string(clip) + ".wav", "");
        PlanetShip& ship = range.Ship(EnemyRange::Row(c.Type, 50), at);
        const engine::ObjectHandle killed = ship.gameObject().handle();
        // Pushed after the ship has been made, so the kill is the first to use them.
        for (const float draw : c.draws) range.t.random().pushFloat(draw);
        ship.TakeDamage(50, 0, range.playerObject, glm::vec3(0.0f), {});
        if (c.blastAfter > 0) {
            EXPECT_EQ(range.engine().find(c.effect), nullptr);
            // Stops at 0.55 s, with the tumble still under way, then goes on to 0.65 s, just past
            // its end at 0.6 s.
            range.run(c.blastAfter - 0.05);
            EXPECT_TRUE(killed) << "tumbling";
            range.run(0.1);
        }
        const engine::GameObject* effect = range.engine().find(c.effect);
        ASSERT_NE(effect, nullptr);
        // For the tumbling ship this also proves the blast appears where the tumble ended, 4 units
        // from where the ship was hit.
        EXPECT_NEAR(glm::distance(effect->transform().position(), c.blast), 0.0f, 1e-4f);
        range.run(0.05);
        EXPECT_FALSE(killed);
        // Comparing the whole list also rules out a second sound.
        EXPECT_EQ(range.sounds(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
    }
}

}  // namespace
