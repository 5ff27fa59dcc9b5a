/*
 * Checks the burst weapon: a Bullet divides its data row into eight equal hits spread over the
 * row's duration, and casts rays that decide who is hurt. The tests fire it through InitProjectile
 * with a target, a row and an owning unit, run the engine, and read the hits recorded by the
 * planet, the player and an enemy ship. They also cover the copy of the row kept by each burst,
 * and the layer, muzzle effect and sound set on firing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BattleRange.h"
#include "battle/Bullet.h"
#include "battle/GLayer.h"
#include "engine/scene/ParticleSystem.h"

namespace {

using battle_range::BattleRange;
using battle_range::RecordedHit;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};

// Builds a row with a fixed id. Values left at zero keep a test free of damage over time, radius
// and element.
MissileData Row(float duration, float damage, float dps = 0, float radius = 0, int damagetype = 0,
                int damageAttri = 0) {
    MissileData row;
    row.id = 1101;
    row.duration = duration;
    row.damage = damage;
    row.dps = dps;
    row.radius = radius;
    row.damagetype = damagetype;
    row.damageAttri = damageAttri;
    return row;
}

// Fires from a new object, so bursts can be told apart by their causer. The unit of the given side
// is the owner, and the burst takes its layer from it.
Bullet& Fire(BattleRange& range, int side, glm::vec3 from, glm::vec3 direction, engine::GameObject* target,
             const MissileData& row) {
    engine::GameObject& object = range.pointer("Bullet", from, direction);
    auto& bullet = object.addComponent<Bullet>();
    bullet.InitProjectile(target, row, &range.unit(side));
    return bullet;
}

// The amounts are an eighth of the row's: damage 12 gives 1.5 a hit and dps 40 gives a meter entry
// of 5.
TEST(Bullet, ABurstStrikesEightTimesAtEighthsOfItsDurationWithAnEighthOfTheRow) {
    struct Case {
        const char* name;
        MissileData row;
        float perHit;
        float meterPerHit;  // 0: the planet makes no meter entry
    };
    for (const Case& c : {Case{"duration 2, damage 80, no dps", Row(2, 80, 0, 3, 2, 1), 10, 0},
                          Case{"duration 0.5, damage 12, dps 40", Row(0.5f, 12, 40, 1.5f, 3, 4), 1.5f, 5}}) {
        SCOPED_TRACE(c.name);
        BattleRange range;
        // The particle system shares the burst's object and is added first, so it is in place when
        // InitProjectile runs.
        auto& ps = range.pointer("Burst", {0, 0, 10}, kForward).addComponent<engine::ParticleSystem>();
        auto& bullet = ps.gameObject().addComponent<Bullet>();
        bullet.InitProjectile(range.planetObject, c.row, &range.unit(GLayer::Player));
        const double start = range.engine().time();
        // Runs for exactly the duration, so the eighth hit, due at its very end, must be included.
        range.run(c.row.duration);

        const auto& hits = range.planet->hits;
        ASSERT_EQ(hits.size(), 8u);
        for (size_t i = 0; i < hits.size(); ++i) {
            // With a duration of 2 the hits fall at 0.25, 0.5 and so on up to 2.0, so there is
            // none at the moment of firing.
            EXPECT_DOUBLE_EQ(hits[i].time - start, c.row.duration * (i + 1) / 8) << "hit " << i;
            EXPECT_FLOAT_EQ(hits[i].amount, c.perHit);
            EXPECT_EQ(hits[i].type, c.row.damagetype);
            EXPECT_EQ(hits[i].causerObject, &bullet.gameObject());
            // The rays meet the shield on its near side, one shield radius in front of the
            // planet's centre at z = 40.
            EXPECT_EQ(hits[i].point, glm::vec3(0, 0, 40 - PlanetView::ShiledRadius));
            // The custom values are, in order, the radius, the dps share of the hit and the
            // element.
            EXPECT_EQ(hits[i].custom, (std::vector<float>{c.row.radius, c.meterPerHit,
                                                          static_cast<float>(c.row.damageAttri)}));
        }
        EXPECT_FALSE(ps.isEmitting()) << "the particles stop after the eighth hit";
        // Another second shows that the burst is spent although its object still exists.
        range.run(1);
        EXPECT_EQ(hits.size(), 8u);
        EXPECT_FALSE(bullet.gameObject().isDestroyed()) << "the firing unit removes the burst";
    }
}

// Two rules are combined here. Rays hurt what they strike only if it belongs to the other side,
// and an enemy ship that is the target is hurt by each of the eight hits whether or not a ray
// reaches it.
TEST(Bullet, WhatARayStrikesDecidesWhoIsHurtAndRaysOnlyStrikeTheOtherSide) {
    enum class Aim { Planet, Player, Ship };
    struct Case {
        const char* name;
        int side;
        glm::vec3 from;
        glm::vec3 direction;
        Aim aim;
        bool shieldShown = true;
        std::optional<glm::vec3> inhabitantAt;
        // The fallback position, 30 units along x, keeps the ship clear of rays that run along z.
        std::optional<glm::vec3> shipAt;  // else the ship stands out of every ray's way
        size_t planetHits = 0;
        size_t playerHits = 0;
        size_t shipHits = 0;
        // A ship's hit carries the point its ray struck, even if that is on the planet. When the
        // ray strikes nothing the point stays at the origin, not at the ship.
        glm::vec3 point{0.0f};  // of every hit recorded
    };
    // The expected points show which collider stopped the ray: 32.5 is the shield, 35 the body
    // behind it, and 29.8 the near side of an inhabitant standing at 30.
    const Case cases[] = {
        {"a player's ray on the shield hurts the planet",
         GLayer::Player,
         {0, 0, 10},
         kForward,
         Aim::Planet,
         true,
         {},
         {},
         8,
         0,
         0,
         {0, 0, 32.5f}},
        {"a player's ray on the body hurts the planet",
         GLayer::Player,
         {0, 0, 10},
         kForward,
         Aim::Planet,
         false,
         {},
         {},
         8,
         0,
         0,
         {0, 0, 35}},
        {"a player's ray on an inhabitant hurts the planet",
         GLayer::Player,
         {0, 0, 10},
         kForward,
         Aim::Planet,
         false,
         glm::vec3{0, 0, 30},
         {},
         8,
         0,
         0,
         {0, 0, 29.8f}},
        {"a player's ray on its own ship does nothing",
         GLayer::Player,
         {0, -4.6f, 20},
         kBack,
         Aim::Player,
         true,
         {},
         {},
         0,
         0,
         0},
        {"a planet-side ray on the player's ship counts hits on it",
         GLayer::Planet,
         {0, -4.6f, 20},
         kBack,
         Aim::Player,
         true,
         {},
         {},
         0,
         8,
         0,
         {0, -4.6f, 11}},
        {"a planet-side ray passes the planet's shield",
         GLayer::Planet,
         {0, 0, 20},
         kForward,
         Aim::Player,
         true,
         {},
         {},
         0,
         0,
         0},
        {"a planet-side ray passes the planet's inhabitants and body",
         GLayer::Planet,
         {0, 0, 20},
         kForward,
         Aim::Player,
         false,
         glm::vec3{0, 0, 30},
         {},
         0,
         0,
         0},
        {"a burst at a ship hurts it eight times though its rays strike nothing",
         GLayer::Player,
         {0, 0, 10},
         kBack,
         Aim::Ship,
         true,
         {},
         {},
         0,
         0,
         8,
         {0, 0, 0}},
        {"a burst at a ship whose rays strike the planet hurts both",
         GLayer::Player,
         {0, 0, 10},
         kForward,
         Aim::Ship,
         true,
         {},
         {},
         8,
         0,
         8,
         {0, 0, 32.5f}},
        {"a ray on the ship it is aimed at hurts it once a hit",
         GLayer::Player,
         {0, 0, 10},
         kForward,
         Aim::Ship,
         true,
         {},
         glm::vec3{0, 0, 20},
         0,
         0,
         8,
         {0, 0, 19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleRange range;
        // The shield lies in front of the body, so it has to be off for a ray to reach the body or
        // prove that it passes through.
        range.shield->setActive(c.shieldShown);
        if (c.inhabitantAt) range.inhabitant(*c.inhabitantAt);
        auto& ship = range.enemyShip(c.shipAt.value_or(glm::vec3{30, 0, 0}));
        engine::GameObject* target = c.aim == Aim::Planet   ? range.planetObject
                                     : c.aim == Aim::Player ? range.playerObject
                                                            : &ship.gameObject();
        Fire(range, c.side, c.from, c.direction, target, Row(2, 16, 8, 1, 2, 3));
        range.run(2);

        EXPECT_EQ(range.planet->hits.size(), c.planetHits);
        EXPECT_EQ(range.player->hits.size(), c.playerHits);
        EXPECT_EQ(ship.hits.size(), c.shipHits);
        for (const auto* hits : {&range.planet->hits, &range.player->hits, &ship.hits})
            for (const auto& hit : *hits) {
                EXPECT_NEAR(glm::distance(hit.point, c.point), 0.0f, 1e-4f);
                // Hits on the player carry no custom values, while those on the planet and the
                // ship do.
                EXPECT_EQ(hit.custom.empty(), hits == &range.player->hits);
            }
        // The player's ship counts hits instead of taking the row's share: each amount is 1 and
        // the type 0, although the row would give 16 / 8 = 2 and type 2.
        for (const auto& hit : range.player->hits) {
            EXPECT_EQ(hit.amount, 1.0f);
            EXPECT_EQ(hit.type, 0);
        }
        // Damage 16 and dps 8 divided by eight give an amount of 2 and a meter entry of 1. The
        // ship is hurt once a hit, even when the ray also strikes it.
        for (const auto& hit : ship.hits) {
            EXPECT_EQ(hit.amount, 2.0f);
            EXPECT_EQ(hit.type, 2);
            EXPECT_EQ(hit.custom, (std::vector<float>{1, 1, 3}));
        }
    }
}

// Guards the need for each burst to hold its own copy of the row: callers reuse one row object, so
// a burst that kept a reference would change its damage and timing in mid-flight.
TEST(Bullet, ABurstInFlightKeepsTheRowItWasFiredWith) {
    BattleRange range;
    MissileData row = Row(2, 80, 16, 3, 2, 1);
    const Bullet& first = Fire(range, GLayer::Player, {0, 0, 10}, kForward, range.planetObject, row);
    // The next shot of the same id rewrites the shared row before it fires.
    row.duration = 0.5f;
    // The element is left as it was, which is why both bursts report 1 as their last custom value.
    row.damage = 8;
    row.dps = 0;
    row.radius = 9;
    row.damagetype = 0;
    const Bullet& second = Fire(range, GLayer::Player, {0, 0, 10}, kForward, range.planetObject, row);
    // No time passes between the two shots, so one start time serves both.
    const double start = range.engine().time();
    range.run(2);

    // Both bursts hit the same planet, so the hits are separated by the object that caused them.
    // The first still deals 80 / 8 = 10 over two seconds, the second 8 / 8 = 1 over half a second.
    const auto early = range.planet->hitsBy(first.gameObject());
    ASSERT_EQ(early.size(), 8u);
    EXPECT_DOUBLE_EQ(early.back().time - start, 2.0);
    for (const auto& hit : early) {
        EXPECT_EQ(hit.amount, 10.0f);
        EXPECT_EQ(hit.type, 2);
        EXPECT_EQ(hit.custom, (std::vector<float>{3, 2, 1}));
    }
    const auto late = range.planet->hitsBy(second.gameObject());
    ASSERT_EQ(late.size(), 8u);
    EXPECT_DOUBLE_EQ(late.back().time - start, 0.5);
    EXPECT_EQ(late.front().amount, 1.0f);
    EXPECT_EQ(late.front().type, 0);
    EXPECT_EQ(late.front().custom, (std::vector<float>{9, 0, 1}));
}

TEST(Bullet, FiringTakesTheOwnersSideShowsTheMuzzleEffectAndSoundsTheElement) {
    struct Case {
        int damageAttri;
        const char* sound;  // nullptr: none
    };
    const std::vector<std::string> sounds{"音乐音效/音效/飞机-机枪实弹", "音乐音效/音效/飞机-机枪闪电",
                                          "音乐音效/音效/飞机-机枪激光", "音乐音效/音效/飞机-机枪毒气"};
    // Elements 1 to 4 have a sound each; the values on either side, 0 and 5, must stay silent
    // without failing.
    for (const Case& c :
         {Case{0, nullptr}, Case{1, "音乐音效/音效/飞机-机枪实弹"}, Case{2, "音乐音效/音效/飞机-机枪闪电"},
          Case{3, "音乐音效/音效/飞机-机枪激光"}, Case{4, "音乐音效/音效/飞机-机枪毒气"}, Case{5, nullptr}}) {
        SCOPED_TRACE(c.damageAttri);
        BattleRange range;
        // All four clips exist in each case, so silence or a wrong choice cannot be put down to a
        // missing asset.
        range.writeClips(sounds);
        range.t.writeAsset("Prefab/Effect/Muzzle_Test.json", R"({"layer": 3})");
        MissileData row = Row(2, 8, 0, 0, 0, c.damageAttri);
        row.efmuzzle = "Prefab/Effect/Muzzle_Test";
        const Bullet& bullet = Fire(range, GLayer::Planet, {0, 0, 20}, kBack, range.playerObject, row);

        EXPECT_EQ(bullet.gameObject().layer, GLayer::Planet);
        // The effect becomes a child of the bullet, named after the last part of its prefab path,
        // and sits at the bullet's origin.
        const engine::GameObject* muzzle = bullet.gameObject().findChild("Muzzle_Test");
        ASSERT_NE(muzzle, nullptr);
        EXPECT_EQ(muzzle->transform().localPosition(), glm::vec3(0.0f));
        const auto played = range.sounds();
        if (!c.sound) {
            EXPECT_TRUE(played.empty());
            // Nothing was played, so the checks on the first sound must be skipped.
            continue;
        }
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, c.sound);
        EXPECT_FALSE(played[0].loop);
    }
}

}  // namespace
