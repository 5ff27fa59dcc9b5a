/*
 * Checks that projectiles which lose their target in flight are removed near the edge of the
 * battle space instead of flying on for good. Each case launches one shot in a ProjectileScene,
 * destroys what it was following, and steps the engine until the shot's handle goes empty. The
 * last position seen before removal is then compared with the expected limit on the axis of
 * flight.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "ProjectileScene.h"
#include "battle/Chuanjia.h"
#include "battle/LockMissile.h"
#include "battle/SpecilaBoom.h"

namespace {

using namespace projectile_scene;

TEST(BattleVolume, AShotThatMissedIsRemovedOnceItLeavesTheBattle) {
    enum class Shot { EnemyMissile, EnemyBomb, PiercingShell };
    struct Case {
        const char* name;
        Shot shot;
        double loseTargetAt;  // seconds after launch
        // An index into the position vector: 0 is x, towards the airship at x = 60, and 2 is z,
        // towards the planet.
        int axis;             // the axis it leaves along
        float bound;
    };
    const Case cases[] = {
        {"an enemy missile whose airship was destroyed", Shot::EnemyMissile, 0.5, 0, 400},
        {"an enemy bomb shell whose airship was destroyed", Shot::EnemyBomb, 2.5, 0, 400},
        {"a piercing shell whose aim point went, past a planet with no colliders", Shot::PiercingShell, 0.5,
         2, 700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileScene s;
        engine::GameObject& airship = s.engine().createObject("Airship");
        airship.transform().setLocalPosition({60, 0, 20});
        engine::GameObject& shot = s.body("Shot", {0, 0, 20}, c.shot == Shot::PiercingShell);
        // The missile and the bomb follow the airship. The shell has its own aim point, which
        // replaces this handle after firing.
        engine::ObjectHandle lost = airship.handle();
        if (c.shot == Shot::EnemyMissile) {
            shot.addComponent<LockMissile>().InitProjectile(&airship, Row(), s.planetSide);
        } else if (c.shot == Shot::EnemyBomb) {
            shot.addComponent<SpecilaBoom>().InitProjectile(&airship, Row(), s.planetSide);
        } else {
            // With the planet's mesh off, the shell can fly past it to the far limit at z = 700.
            s.mesh->setActive(false);
            auto& shell = shot.addComponent<Chuanjia>();
            shell.InitChuanjia(Row(), s.playerSide);
            shell.Fire();
            // Read only after Fire(), when the shell has its aim point.
            lost = shell.MoveTarget;
        }
        s.engine().runFor(c.loseTargetAt);
        lost->destroy();

        const engine::ObjectHandle flying = shot.handle();
        glm::vec3 last = shot.transform().position();
        // The position is taken before each tick, because the tick that removes the shot leaves
        // nothing to read. The frame limit turns a shot that never goes away into a failed
        // assertion instead of an endless loop.
        for (int frame = 0; frame < 5000 && flying; ++frame) {
            last = shot.transform().position();
            s.tick();
        }
        ASSERT_FALSE(flying);
        // Gone within a few units of the edge of the battle, not before it.
        EXPECT_GT(last[c.axis], c.bound - 2.0f);
        EXPECT_LT(last[c.axis], c.bound + 2.0f);
    }
}

}  // namespace
