// Points of the unit sphere and ball drawn from the random source (the disc: RandomSourceTest).
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/RandomPoints.h"
#include "engine/core/RandomSource.h"

namespace {

// A ball point is expected to draw its distance first, then the height and angle that a sphere
// point draws, so the order of pushes in each case matters.
TEST(RandomPoints, SpherePointsTakeTheirHeightAndAngleAndBallPointsTheirDistanceCubedFirst) {
    struct Case {
        const char* name;
        std::vector<float> draws;
        bool ball;
        glm::vec3 point;
    };
    // Height runs from the top down: a draw of 0 gives z = 1, 0.5 gives 0 and 1 gives -1. In the
    // last case 0.125 has the cube root 0.5, and a height draw of 1 points down, hence z = -0.5.
    // Cases without draws rely on a spent script giving the low end.
    const Case cases[] = {
        {"sphere, low ends: the top", {}, false, {0.0f, 0.0f, 1.0f}},
        {"sphere, half the height: the equator on the x axis", {0.5f, 0.0f}, false, {1.0f, 0.0f, 0.0f}},
        {"sphere, the equator a quarter turn round", {0.5f, 0.25f}, false, {0.0f, 1.0f, 0.0f}},
        {"sphere, high end: the bottom", {1.0f, 0.0f}, false, {0.0f, 0.0f, -1.0f}},
        {"ball, low ends: the centre", {}, true, {0.0f, 0.0f, 0.0f}},
        {"ball, an eighth of the volume: half way to the bottom", {0.125f, 1.0f, 0.0f}, true, {0, 0, -0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScriptedRandom random;
        for (float draw : c.draws) random.pushFloat(draw);
        const glm::vec3 point = c.ball ? engine::insideUnitSphere(random) : engine::onUnitSphere(random);
        EXPECT_NEAR(point.x, c.point.x, 1e-6f);
        EXPECT_NEAR(point.y, c.point.y, 1e-6f);
        EXPECT_NEAR(point.z, c.point.z, 1e-6f);
        // Draws made after the script ran out count too: the cases that push nothing still expect
        // 2 or 3.
        EXPECT_EQ(random.drawsMade(), c.ball ? 3 : 2);
    }
}

TEST(RandomPoints, SeededSpherePointsAreUnitAndBallPointsStayInside) {
    engine::SeededRandom random(5);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_NEAR(glm::length(engine::onUnitSphere(random)), 1.0f, 1e-5f);
        EXPECT_LE(glm::length(engine::insideUnitSphere(random)), 1.0f + 1e-5f);
    }
}

}  // namespace
