/*
 * Fires a Missile in a fresh scene for three courses and checks who is hurt, by how much, and
 * where and how long its explosion shows. The recording unit and the planet collect the hits, the
 * run lasts until the rocket's object is gone, and the hits and the effect named "Boom" are read
 * afterwards.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "ProjectileScene.h"
#include "battle/Missile.h"

namespace {

using namespace projectile_scene;

TEST(Rocket, ARocketHurtsOnlyThePlanetAndBlowsUpByItselfAfterTwoHundredUnits) {
    enum class Course { ToTheHull, ToAUnit, ToNothing };
    struct Case {
        const char* name;
        Course course;
        glm::vec3 blast;  // where its explosion shows
    };
    const Case cases[] = {
        {"the hull takes the hit with damage type 0", Course::ToTheHull, {0, 0, 35}},
        {"a unit with a Pawn takes nothing", Course::ToAUnit, {0, 0, 29}},
        {"after 200 units it blows up where it is", Course::ToNothing, {0, 200, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileScene s;
        auto& unit = s.unit("Enemy", {0, 0, 30}, GLayer::Planet).addComponent<RecordingPawn>();
        // The unit stands at z 30, between the launch point at z 20 and the hull near z 35, so it
        // has to be switched off for the rocket to get through to the hull.
        if (c.course == Course::ToTheHull) unit.gameObject().setActive(false);
        engine::GameObject& object = s.body("Rocket", {0, 0, 20});
        auto& rocket = object.addComponent<Missile>();
        rocket.InitProjectile(c.course == Course::ToNothing ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1), Row(),
                              s.playerSide);
        ASSERT_TRUE(s.runUntilGone(object.handle()));

        EXPECT_TRUE(unit.hits.empty());
        if (c.course == Course::ToTheHull) {
            ASSERT_EQ(s.planet->hits.size(), 1u);
            EXPECT_EQ(s.planet->hits[0].amount, 120);
            EXPECT_EQ(s.planet->hits[0].type, 0);
            EXPECT_LT(glm::distance(s.planet->hits[0].point, c.blast), 0.3f);
            EXPECT_EQ(s.planet->hits[0].custom, (std::vector<float>{3, 50, 2}));
        } else {
            EXPECT_TRUE(s.planet->hits.empty());
        }
        const engine::GameObject* effect = s.engine().find("Boom");
        ASSERT_NE(effect, nullptr);
        // One frame of flight past the 200 units at most.
        EXPECT_LT(glm::distance(effect->transform().position(), c.blast), 205.0f / 60.0f);
        // A handle turns false once its object is gone, whereas the raw pointer would dangle. The
        // two runs bracket the effect's end: alive 0.45 s on, gone by 0.55 s.
        const engine::ObjectHandle blast = const_cast<engine::GameObject*>(effect)->handle();
        s.engine().runFor(0.45);
        EXPECT_TRUE(blast);
        s.engine().runFor(0.1);
        EXPECT_FALSE(blast);
    }
}

}  // namespace
