/*
 * Flies homing missiles through a simulated battle and checks what a flight leaves behind: hits,
 * shield ripples, the blast sound, the effect, aim objects and screen marks. Every case builds its
 * own ProjectileScene, launches through one helper and steps the engine by hand, so no state
 * carries over. The planet, the ship and pawns added to units record the hits they take, and the
 * checks read those lists afterwards. A missile is gone once it has struck, so its end is followed
 * through an object handle taken beforehand.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "ProjectileScene.h"
#include "battle/LockMissile.h"
#include "battle/SpecilaBoom.h"

namespace {

using namespace projectile_scene;

constexpr const char* kThirdBlast = "音乐音效/音效/爆炸-导弹-自动3";

// Puts a body named "Missile" at `from` and starts it at once. That name matters, because recorded
// hits carry it as their causer. The owner decides the side: playerSide for the player's missiles,
// planetSide for the enemy's.
LockMissile& Launch(ProjectileScene& s, glm::vec3 from, engine::GameObject* target, engine::GameObject& owner,
                    const MissileData& row = Row()) {
    auto& missile = s.body("Missile", from).addComponent<LockMissile>();
    missile.InitProjectile(target, row, &owner);
    return missile;
}

TEST(LockMissile, AnImpactHurtsWhatItStrikesByNameAndEndsTheMissileAndItsAimObject) {
    // NoPawn is the odd one out: the missile still strikes and blasts, but no hit may be recorded
    // anywhere.
    enum class Struck { Shield, Hull, PlayerShip, OtherUnit, NoPawn };
    struct Case {
        const char* name;
        Struck struck;
        const char* efbaozha;
    };
    const Case cases[] = {
        {"the shield is the planet", Struck::Shield, kBoom},
        {"the hull is the planet", Struck::Hull, kBoom},
        {"the player's ship", Struck::PlayerShip, kBoom},
        {"another unit, through its Pawn", Struck::OtherUnit, kBoom},
        {"a unit without a Pawn takes nothing", Struck::NoPawn, kBoom},
        {"no effect without an effect path, the sound all the same", Struck::Shield, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileScene s;
        // Queued before the launch, so that the pick of the blast sound is fixed: 2, counted from
        // zero, gives the third sound expected below.
        s.t.random().pushInt(2);
        // With the shield down the missile gets through to the hull, so the same planet target
        // serves two cases that differ in the radius of impact.
        s.raiseShield(c.struck == Struck::Shield);
        RecordingPawn* pawn = nullptr;
        engine::GameObject* target = &s.planet->gameObject();
        engine::GameObject* owner = s.playerSide;
        glm::vec3 from{0, 0, 20};
        // The struck body is treated as a sphere: `centre` and `radius` say where its surface is,
        // and both the hit point and the effect must lie within 0.3 of that surface.
        glm::vec3 centre{0, 0, 40};
        float radius = c.struck == Struck::Shield ? PlanetView::ShiledRadius : kMeshRadius;
        if (c.struck == Struck::PlayerShip) {
            target = &s.ship->gameObject();
            // A shot at the player's ship has to come from the other side, so the owner changes
            // along with the target.
            owner = s.planetSide;
            from = {0, 0, 30};
            centre = {0, -4.6f, 10};
            radius = 1;
        } else if (c.struck == Struck::OtherUnit || c.struck == Struck::NoPawn) {
            target = &s.unit("Rock", {0, 0, 30}, GLayer::Planet);
            // The recording pawn is the only difference between the two unit cases; without it
            // `pawn` stays null and an empty list stands in for its hits.
            if (c.struck == Struck::OtherUnit) pawn = &target->addComponent<RecordingPawn>();
            centre = {0, 0, 30};
            radius = 1;
        }

        LockMissile& missile = Launch(s, from, target, *owner, Row(c.efbaozha));
        // The missile is destroyed during this call, so the `missile` reference must not be used
        // after it.
        ASSERT_TRUE(s.runUntilGone(missile.gameObject().handle()));

        const std::vector<Hit> none;
        const std::vector<Hit>& planetHits = s.planet->hits;
        const std::vector<Hit>& shipHits = s.ship->hits;
        const std::vector<Hit>& pawnHits = pawn ? pawn->hits : none;
        // Points at the one list that should have grown, or is null when no pawn was there to be
        // hurt.
        const std::vector<Hit>* struck = c.struck == Struck::Shield || c.struck == Struck::Hull ? &planetHits
                                         : c.struck == Struck::PlayerShip                       ? &shipHits
                                         : c.struck == Struck::OtherUnit                        ? &pawnHits
                                                                                                : nullptr;
        // Compares addresses, not contents: the expected list must hold exactly one hit and the
        // other two none. With a null `struck` all three must be empty, which also catches damage
        // going to the wrong object.
        for (const std::vector<Hit>* hits : {&planetHits, &shipHits, &pawnHits})
            EXPECT_EQ(hits->size(), hits == struck ? 1u : 0u);
        // The loop above only reports a wrong count and goes on, so the emptiness check keeps
        // front() from reading an empty list.
        if (struck && !struck->empty()) {
            const Hit& hit = struck->front();
            EXPECT_EQ(hit.amount, 120);
            EXPECT_EQ(hit.causer, "Missile");
            EXPECT_NEAR(glm::distance(hit.point, centre), radius, 0.3f);
            // The planet gets the airship damage type with three extra values from the row, while
            // the ship and other units get type 0 and no extras.
            if (struck == &planetHits) {
                EXPECT_EQ(hit.type, DamageAirship);
                EXPECT_EQ(hit.custom, (std::vector<float>{3, 50, 2}));
            } else {
                EXPECT_EQ(hit.type, 0);
                EXPECT_TRUE(hit.custom.empty());
            }
        }
        // Ripples belong to the shield that was struck: a hull hit leaves the planet's shield
        // still, and only a hit on the ship stirs the ship's own.
        EXPECT_EQ(s.shield->getComponent<engine::ShieldRipple>()->ripples().size(),
                  c.struck == Struck::Shield ? 1u : 0u);
        EXPECT_EQ(engine::componentOf<engine::ShieldRipple>(s.ship->Shield)->ripples().size(),
                  c.struck == Struck::PlayerShip ? 1u : 0u);
        EXPECT_EQ(s.soundsPlayed(), std::vector<std::string>{kThirdBlast});

        const engine::GameObject* effect = s.engine().find("Boom");
        ASSERT_EQ(effect != nullptr, *c.efbaozha != '\0');
        if (effect) {
            EXPECT_NEAR(glm::distance(effect->transform().position(), centre), radius, 0.3f);
            if (struck && !struck->empty()) {
                // The effect sits on the reported hit point itself, a far tighter bound than the
                // 0.3 allowed against the sphere.
                EXPECT_LT(glm::distance(effect->transform().position(), struck->front().point), 1e-4f);
            }
            // Turned up from the struck object toward the missile, which came from `from`.
            EXPECT_GT(glm::dot(effect->transform().up(), glm::normalize(from - centre)), 0.99f);
        }
        // Clearing up takes two steps: the aim object must be gone one frame after the missile,
        // and its mark on the screen one frame after that. Checking both after a single tick would
        // ask for more than this test promises.
        s.tick();
        EXPECT_TRUE(s.aimObjects().empty());
        s.tick();
        EXPECT_TRUE(s.lockMarks->children().empty());
    }
}

// The row is passed by reference and changed in flight, so the hit shows whether the missile took
// its values at launch. Reading the row on impact would give 999 damage instead of 120.
TEST(LockMissile, AShotKeepsTheRowItWasLaunchedWithWhenTheLauncherRewritesTheRow) {
    ProjectileScene s;
    MissileData row = Row();
    LockMissile& first = Launch(s, {0, 0, 20}, &s.planet->gameObject(), *s.playerSide, row);
    // The next shot of the same id rewrites the row before the first one lands.
    row.damage = 999;
    row.radius = 9;
    row.dps = 1;
    row.damagetype = DamageSkill;
    row.damageAttri = 4;
    row.efbaozha = "";
    ASSERT_TRUE(s.runUntilGone(first.gameObject().handle()));
    ASSERT_EQ(s.planet->hits.size(), 1u);
    EXPECT_EQ(s.planet->hits[0].amount, 120);
    EXPECT_EQ(s.planet->hits[0].type, DamageAirship);
    EXPECT_EQ(s.planet->hits[0].custom, (std::vector<float>{3, 50, 2}));
    EXPECT_NE(s.engine().find("Boom"), nullptr);
}

TEST(LockMissile,
     WhenItsShipTargetIsDestroyedAPlayerMissileTurnsToThePlanetAndAnEnemyMissileFliesStraightOn) {
    struct Case {
        const char* name;
        bool playerSide;
    };
    for (const Case& c : {Case{"player's missile", true}, Case{"enemy missile", false}}) {
        SCOPED_TRACE(c.name);
        ProjectileScene s;
        engine::GameObject& ship = s.engine().createObject("Ship");
        // The ship stands 20 along X from the launch point while the planet lies along Z. The two
        // courses are at right angles, so a missile that merely kept going could not pass the
        // check for turning to the planet.
        ship.transform().setLocalPosition({20, 0, 20});
        LockMissile& missile = Launch(s, {0, 0, 20}, &ship, c.playerSide ? *s.playerSide : *s.planetSide);
        s.engine().runFor(0.2);
        ship.destroy();
        s.engine().runFor(0.1);
        // Copied by value: the enemy case compares it with the velocity one second later, and the
        // player's missile is gone by the end of its case.
        const glm::vec3 velocity = missile.mRig->velocity;
        if (!c.playerSide) {
            EXPECT_EQ(missile.MoveTarget.get(), nullptr);
            s.engine().runFor(1.0);
            // Exact equality is meant here: without a target there must be no steering at all, not
            // even a slight correction.
            EXPECT_EQ(missile.mRig->velocity, velocity);
            EXPECT_TRUE(s.planet->hits.empty());
            continue;
        }
        EXPECT_EQ(missile.MoveTarget.get(), &s.planet->gameObject());
        const glm::vec3 toPlanet = glm::vec3(0, 0, 40) - missile.gameObject().transform().position();
        // A dot product above 0.99 allows about 8 degrees between the course and the direction to
        // the planet.
        EXPECT_GT(glm::dot(glm::normalize(velocity), glm::normalize(toPlanet)), 0.99f);
        ASSERT_TRUE(s.runUntilGone(missile.gameObject().handle()));
        EXPECT_EQ(s.planet->hits.size(), 1u);
    }
}

TEST(LockMissile, EveryHomingMissileEndsWithoutABlastWhenThePlanetIsAtExactlyZeroWhileShellsFlyOn) {
    struct Case {
        const char* name;
        float health;
        bool missilesEnd;
    };
    // The pair pins the limit: 0.5 must not count as zero, so rounding the health down to a whole
    // number would fail the second case.
    for (const Case& c : {Case{"health exactly 0", 0.0f, true}, Case{"health just above 0", 0.5f, false}}) {
        SCOPED_TRACE(c.name);
        ProjectileScene s;
        s.raiseShield(true);
        engine::GameObject& enemy = s.unit("Enemy", {25, 0, 60}, GLayer::Planet);
        // The three targets differ on purpose, as the planet's health ends even missiles that are
        // not aimed at the planet.
        const std::vector<engine::ObjectHandle> missiles{
            Launch(s, {0, 0, 20}, &s.planet->gameObject(), *s.playerSide).gameObject().handle(),
            Launch(s, {0, 0, 20}, &enemy, *s.playerSide).gameObject().handle(),
            Launch(s, {0, 0, 30}, &s.ship->gameObject(), *s.planetSide).gameObject().handle(),
        };
        engine::GameObject& bomb = s.body("Bomb", {0, 0, 0});
        bomb.addComponent<SpecilaBoom>().InitProjectile(&s.planet->gameObject(), Row(), s.playerSide);
        s.engine().runFor(0.1);
        // Four projectiles, three aim objects: two on the planet, from the first missile and the
        // bomb, and one on the ship. The missile at the enemy unit adds none.
        ASSERT_EQ(s.aimObjects().size(), 3u);

        // The planet's aim points are marked on the screen; the ship's is not.
        ASSERT_EQ(s.lockMarks->children().size(), 2u);

        // Set directly rather than through damage, so the recorded hit lists stay empty and can be
        // checked below.
        s.planet->Health = c.health;
        s.engine().runFor(0.05);
        for (const engine::ObjectHandle& missile : missiles) EXPECT_EQ(!missile, c.missilesEnd);
        EXPECT_TRUE(bomb.handle());
        s.engine().runFor(0.05);
        // When the missiles end, the one aim object and the one mark left belong to the bomb,
        // which flies on.
        EXPECT_EQ(s.aimObjects().size(), c.missilesEnd ? 1u : 3u);
        EXPECT_EQ(s.lockMarks->children().size(), c.missilesEnd ? 1u : 2u);
        // These hold in both cases because the flight lasts only 0.2 s in all, before anything
        // lands. A longer run would bring real impacts into the second case.
        EXPECT_TRUE(s.planet->hits.empty());
        EXPECT_TRUE(s.ship->hits.empty());
        EXPECT_TRUE(s.soundsPlayed().empty());
        EXPECT_EQ(s.engine().find("Boom"), nullptr);
    }
}

}  // namespace
