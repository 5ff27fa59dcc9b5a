// Approach waves: a formation that fires one volley at its event waypoint, or a string of single ships.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyRange.h"
#include "battle/EnemyGroup.h"
#include "battle/GLayer.h"
#include "engine/core/Engine.h"

namespace {

using enemy_range::EnemyRange;

// InitEnemyGroup needs the ship row, the wave's own entry and the planet's object. The group is
// returned by reference, so tests take a handle to it before running on to its removal.
EnemyGroup& Wave(EnemyRange& range, const AirShipDataStruct& row, const PlanetRes& res) {
    auto& group = range.engine().createObject("EnemyGroup").addComponent<EnemyGroup>();
    group.InitEnemyGroup(row, res, range.planetObject);
    return group;
}

// Follows a formation along its whole path: the ships ride in slots, fire once at waypoint 2, and
// vanish with the group at the end. The missiles are independent by then and still reach the
// player.
TEST(EnemyGroup, AFormationFiresOneMissilePerShipStillThereAtWaypointTwoAndEveryOneHitsThePlayersShip) {
    struct Case {
        const char* name;
        int shotDown;     // ships killed before the volley
        bool missingRow;  // the first ship draws a missile row the table lacks
        size_t missiles;
    };
    const Case cases[] = {
        {"three ships, three missiles", 0, false, 3},
        {"a ship shot down before the volley fires nothing", 1, false, 2},
        {"a missile row missing from the table fires nothing", 0, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyRange range;
        if (c.missingRow) {
            // Queued random values are used up in the order of the draws. The path is drawn before
            // the first ship's missile row, so it needs a value of its own here, or the missing
            // row would be taken for the path.
            range.t.random().pushInt(0);  // the approach path
            range.t.random().pushInt(EnemyRange::kMissingVolleyRow);
        }
        // The row's own attack mode and speed are not the riding ships'.
        EnemyGroup& group = Wave(range, EnemyRange::Row(2, 30, 5, 11, 4), {103, 0, "Three", 6});
        const engine::ObjectHandle wave = group.gameObject().handle();
        EXPECT_EQ(group.gameObject().transform().position(), EnemyRange::kApproach[0]);
        ASSERT_EQ(group.LiveShip.size(), 3u);
        // A copy of the handles, so the riders can still be checked after the group and its own
        // list are gone.
        std::vector<engine::ObjectHandle> riders = group.LiveShip;
        for (const auto& rider : riders) {
            auto* ship = rider->getComponent<PlanetShip>();
            EXPECT_EQ(rider->parent()->parent()->parent(), &group.gameObject())
                << "in a slot of the formation";
            // Riding ships get attack mode 0 in place of the row's 11, while type 2 and health 30
            // do come from the row.
            EXPECT_EQ(ship->Atkmodle, 0);
            EXPECT_EQ(ship->Type, 2);
            EXPECT_FLOAT_EQ(ship->HealthMax, 30);
            EXPECT_EQ(rider->layer, GLayer::Planet);
        }
        EXPECT_EQ(range.player->planetShips.size(), 3u);
        // A single hit of 30 equals a ship's full health, so it is shot down before the volley.
        for (int i = 0; i < c.shotDown; ++i)
            riders[i]->getComponent<PlanetShip>()->TakeDamage(30, 0, range.playerObject, glm::vec3(0.0f), {});

        double waited = 0;
        // Advances frame by frame and stops at the first shot, so the position checked below is
        // that of the moment of firing. The limit of five seconds ends the loop if nothing is
        // fired.
        while (range.shots.empty() && waited < 5) {
            range.run(engine::Engine::kHeadlessStep);
            waited += engine::Engine::kHeadlessStep;
        }
        // The group is used through its reference next, so it must still exist.
        ASSERT_TRUE(wave);
        EXPECT_LT(glm::distance(group.gameObject().transform().position(), EnemyRange::kApproach[2]), 0.5f)
            << "fired on reaching waypoint 2";
        const auto volley = range.LiveShots();
        EXPECT_EQ(volley.size(), c.missiles);
        for (const auto* missile : volley) {
            // The missiles have no parent, which lets them fly on when the formation is removed.
            EXPECT_EQ(missile->parent(), nullptr);
            EXPECT_EQ(missile->layer, GLayer::Planet);
        }

        range.run(10);
        EXPECT_FALSE(wave) << "removed at the end of its path";
        for (const auto& rider : riders) EXPECT_FALSE(rider) << "with its ships";
        EXPECT_TRUE(range.player->planetShips.empty());
        EXPECT_EQ(range.shots.size(), c.missiles) << "one volley";
        // The range's player adds up hits in Health, so the value equals the number of missiles
        // that arrived.
        EXPECT_EQ(range.player->Health, static_cast<float>(c.missiles)) << "hits taken";
    }
}

// A string sends its first ship after half a second, not at once. A num of 0 still sends one, and
// the group removes itself without taking its ships along.
TEST(EnemyGroup, AStringSendsOneShipEveryHalfSecondAtLeastOnceThenGoesWhileItsShipsFlyOn) {
    struct Case {
        int num;
        int ships;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        SCOPED_TRACE("num " + std::to_string(c.num));
        EnemyRange range({.stage = Stage_Type::Distance});
        EnemyGroup& group = Wave(range, EnemyRange::Row(2, 30, 5, 14, 4), {101, c.num, "", 4});
        const engine::ObjectHandle wave = group.gameObject().handle();
        // Samples 0.1 s before each ship is due: at 0.4 s there is none, at 0.9 s one and at 1.4 s
        // two.
        for (int sent = 0; sent < c.ships; ++sent) {
            range.run(0.4);
            EXPECT_EQ(range.player->planetShips.size(), static_cast<size_t>(sent));
            range.run(0.1);
        }
        // A short margin past the last half second, so that rounding of the frame times cannot
        // hide the last ship.
        range.run(0.05);
        ASSERT_EQ(range.player->planetShips.size(), static_cast<size_t>(c.ships));
        EXPECT_FALSE(wave) << "gone after the last ship";
        EXPECT_EQ(range.player->FirstStageAllPlanes, c.ships);
        const auto* first = static_cast<PlanetShip*>(range.player->planetShips.front());
        EXPECT_EQ(first->gameObject().name(), "EnemyGroup_0");
        EXPECT_EQ(first->gameObject().parent(), nullptr);
        // Unlike the ships of a formation, these keep the attack mode of their row and fly the
        // waypoints themselves, without a parent.
        EXPECT_EQ(first->Atkmodle, 14);
        EXPECT_EQ(first->waypoints, EnemyRange::kApproach);
        EXPECT_TRUE(first->tween.isPlaying());
        EXPECT_NE(first->gameObject().transform().position(), EnemyRange::kApproach[0]);

        // Long enough for two more ships at half-second intervals, if the string did not stop at
        // its number.
        range.run(1);
        EXPECT_EQ(range.player->planetShips.size(), static_cast<size_t>(c.ships)) << "no more ships";
    }
}

}  // namespace
