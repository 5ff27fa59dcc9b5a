/*
 * Fires bomb and piercing shells at a planet in a simulated scene and checks the flight, the
 * strike and the trail. FireShell puts a shell body into a ProjectileScene, adds the component for
 * its kind and starts it. The tests then step the scene's engine and read back the planet's
 * recorded hits, the sounds, the effect and the aim objects. A shell leaves the scene when it
 * strikes, so tests follow it by handle and check that handle before reading the shell again.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "ProjectileScene.h"
#include "battle/Chuanjia.h"
#include "battle/SpecilaBoom.h"

namespace {

using namespace projectile_scene;

enum class Shell { Bomb, Piercing };

// A shell of either kind at `from`, fired at the planet from the player's side.
engine::GameObject& FireShell(ProjectileScene& s, Shell kind, glm::vec3 from,
                              const MissileData& row = Row()) {
    engine::GameObject& shell =
        s.body(kind == Shell::Bomb ? "Bomb" : "Piercing", from, kind == Shell::Piercing);
    if (kind == Shell::Bomb) {
        // The bomb is handed its target here, while a piercing shell gets only its row and side
        // and has its MoveTarget once Fire has run.
        shell.addComponent<SpecilaBoom>().InitProjectile(&s.planet->gameObject(), row, s.playerSide);
    } else {
        auto& piercing = shell.addComponent<Chuanjia>();
        piercing.InitChuanjia(row, s.playerSide);
        piercing.Fire();
    }
    return shell;
}

TEST(SteeringShell, OnlyThePlanetsShieldOrHullSetsAShellOffAndItStrikesAtItsKindsRadius) {
    struct Case {
        const char* name;
        Shell kind;
        bool shieldUp;
        float radius;
        const char* sound;
    };
    const Case cases[] = {
        {"bomb on the shield", Shell::Bomb, true, 7.0f, "音乐音效/音效/技能-核弹爆炸"},
        {"bomb on the hull", Shell::Bomb, false, 6.2f, "音乐音效/音效/技能-核弹爆炸"},
        {"piercing shell on the shield", Shell::Piercing, true, 6.0f, "音乐音效/New/高速弹_爆炸"},
        {"piercing shell on the hull", Shell::Piercing, false, 5.0f, "音乐音效/New/高速弹_爆炸"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileScene s;
        s.raiseShield(c.shieldUp);
        // An enemy ship in the way, which the shell passes through.
        auto& enemy = s.unit("Enemy", {0, 0, 27}, GLayer::Planet).addComponent<RecordingPawn>();
        // The shell starts at z = 20, so the enemy at z = 27 stands before the nearest strike
        // point, z = 33.
        engine::GameObject& shell = FireShell(s, c.kind, {0, 0, 20});
        ASSERT_EQ(s.aimObjects().size(), 1u);
        // From here on the reference to the shell must not be used, as the object is gone. The
        // checks below read the planet, the shield and the effect.
        ASSERT_TRUE(s.runUntilGone(shell.handle()));

        EXPECT_TRUE(enemy.hits.empty());
        // The strike lies on the near side of the planet at 40 minus the radius: z = 33 for a bomb
        // on the shield, z = 35 for a piercing shell on the hull.
        const glm::vec3 hitPoint(0, 0, 40 - c.radius);
        ASSERT_EQ(s.planet->hits.size(), 1u);
        const Hit& hit = s.planet->hits[0];
        EXPECT_EQ(hit.amount, 120);
        EXPECT_EQ(hit.type, DamageAirship);
        EXPECT_LT(glm::distance(hit.point, hitPoint), 0.05f);
        EXPECT_EQ(hit.custom, (std::vector<float>{3, 50, 2}));
        EXPECT_EQ(s.shield->getComponent<engine::ShieldRipple>()->ripples().size(), c.shieldUp ? 1u : 0u);
        EXPECT_EQ(s.soundsPlayed(), std::vector<std::string>{c.sound});
        const engine::GameObject* effect = s.engine().find("Boom");
        ASSERT_NE(effect, nullptr);
        EXPECT_LT(glm::distance(effect->transform().position(), hitPoint), 0.05f);
        // The effect's up axis points back along the flight path. A dot product above 0.99 allows
        // about 8 degrees of tilt.
        EXPECT_GT(glm::dot(effect->transform().up(), glm::vec3(0, 0, -1)), 0.99f);
        // One more tick runs before the count, so the aim object may go a frame later than its
        // shell.
        s.tick();
        EXPECT_TRUE(s.aimObjects().empty());
    }
}

TEST(SteeringShell, ABombShellWithAShortFlightKeepsSlowingYetReachesTheShield) {
    ProjectileScene s;
    s.raiseShield(true);
    MissileData row = Row();
    row.speed = 40;
    // 9 units to its aim point: a flight estimate of 1.725 s, too short for its clock to reach 1.5 s.
    engine::GameObject& shell = FireShell(s, Shell::Bomb, {0, 0, 26}, row);
    const SpecilaBoom& bomb = *shell.getComponent<SpecilaBoom>();
    // Guards the setup: with a longer flight estimate the test would no longer cover the short
    // flight it is about.
    ASSERT_LT(bomb.flytime, SpecilaBoom::SlowTime / HomingProjectile::SlowEnd);
    const engine::ObjectHandle flying = shell.handle();
    float lastSpeed = bomb.speed;
    // The limit of 180 ticks makes a shell that never lands fail the check below instead of
    // hanging the test.
    for (int frame = 0; frame < 180; ++frame) {
        s.tick();
        // This must come before the speed is read, because bomb refers into the shell that the
        // tick may have destroyed.
        if (!flying) break;
        EXPECT_LE(bomb.speed, lastSpeed);
        lastSpeed = bomb.speed;
    }
    EXPECT_FALSE(flying);
    EXPECT_EQ(s.planet->hits.size(), 1u);
}

TEST(SteeringShell, APiercingShellWaitsThenSpinsThenTurnsToItsAimAndFliesAtFifteen) {
    ProjectileScene s;
    engine::GameObject& object = s.body("Piercing", {0, 3, 20}, true);
    auto& shell = object.addComponent<Chuanjia>();
    shell.InitChuanjia(Row(), s.playerSide);
    EXPECT_EQ(object.layer, GLayer::Player);
    // Without Fire the shell stays exactly as placed, so the two comparisons need no tolerance.
    s.engine().runFor(0.5);
    EXPECT_EQ(object.transform().position(), glm::vec3(0, 3, 20));
    EXPECT_EQ(object.transform().forward(), glm::vec3(0, 0, 1));

    // Five ticks of spinning turn the shell 60 degrees about y, 12 degrees a tick, which takes
    // forward from (0, 0, 1) to about (0.866, 0, 0.5).
    shell.State = Chuanjia::Spinning;
    for (int frame = 0; frame < 5; ++frame) s.tick();
    const glm::vec3 turned = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::distance(object.transform().forward(), turned), 1e-4f);

    shell.Fire();
    EXPECT_EQ(shell.State, Chuanjia::Idle);
    const engine::GameObject* aim = shell.MoveTarget.get();
    ASSERT_NE(aim, nullptr);
    EXPECT_EQ(aim->parent(), &s.planet->gameObject());
    // The wait after Fire ends between 0.15 s and 0.25 s: the shell is still Idle at the first
    // time and Homing at the second.
    s.engine().runFor(0.15);
    EXPECT_EQ(shell.State, Chuanjia::Idle);
    s.engine().runFor(0.1);
    EXPECT_EQ(shell.State, Chuanjia::Homing);
    s.tick();
    const glm::vec3 toAim = aim->transform().position() - object.transform().position();
    EXPECT_NEAR(glm::length(shell.mRig->velocity), 15.0f, 1e-4f);
    // The direction to the aim is taken after the tick's move, so the match is not exact; 0.999
    // allows about 2.6 degrees.
    EXPECT_GT(glm::dot(glm::normalize(shell.mRig->velocity), glm::normalize(toAim)), 0.999f);
}

TEST(SteeringShell, APiercingShellTrailsItsElementsTemplateAndTheFirstForAnyOtherElement) {
    struct Case {
        int element;
        const char* trail;
    };
    // Elements 1 to 4 name their own trail, while 0 and 5 lie just outside that range on either
    // side and fall back to fx_tuowei01.
    for (const Case& c : {Case{0, "fx_tuowei01"}, Case{1, "fx_tuowei01"}, Case{2, "fx_tuowei02"},
                          Case{3, "fx_tuowei03"}, Case{4, "fx_tuowei04"}, Case{5, "fx_tuowei01"}}) {
        SCOPED_TRACE(c.element);
        ProjectileScene s;
        MissileData row = Row();
        row.damageAttri = c.element;
        engine::GameObject& object = s.body("Piercing", {0, 0, 20}, true);
        object.addComponent<Chuanjia>().InitChuanjia(row, s.playerSide);
        ASSERT_EQ(object.children().size(), 1u);
        EXPECT_EQ(object.children()[0]->name(), c.trail);
        EXPECT_EQ(object.children()[0]->transform().localPosition(), glm::vec3(0, 0, -0.2f));
    }
}

}  // namespace
