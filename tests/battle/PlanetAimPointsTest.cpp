/*
 * Checks the points around a planet that others can aim at: child objects on its surface, bare
 * points beyond it, and the rocket target on its back side. Each case builds a fresh PlanetScene,
 * queues random draws, calls the planet and compares the result with a hand-worked point. Draws
 * have to be queued before the call that takes them, in the order it takes them; a draw left out
 * falls to its low end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "PlanetScene.h"

namespace {

using planet_scene::kCentre;
using planet_scene::PlanetScene;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Scripts the x axis as the axis of a turn: the disc's rim a full turn round.
void XAxis(PlanetScene& s) {
    s.t.random().pushFloat(1.0f);
    s.t.random().pushFloat(1.0f);
}

TEST(PlanetAimPoints, ATargetIsAChildOnTheSurfaceTurnedFromTheFrontByAnAngleUpToTheOneGiven) {
    struct Case {
        const char* name;
        std::vector<float> draws;  // the angle's share of the limit, then the disc point's two draws
        glm::vec3 offset;
    };
    const float sin15 = std::sin(glm::radians(15.0f)), cos15 = std::cos(glm::radians(15.0f));
    // With a limit of 30 and a draw of 0.5 the turn is 15 degrees, which takes (0, 0, 4.5) to
    // about (0, -1.165, 4.347).
    const Case cases[] = {
        {"low ends: straight ahead", {}, {0, 0, 4.5f}},
        {"half of 30 degrees about the x axis", {0.5f, 1.0f, 1.0f}, glm::vec3(0, -sin15, cos15) * 4.5f},
        {"the centre of the disc is no axis: straight ahead", {1.0f, 0.0f, 0.0f}, {0, 0, 4.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanetScene s;
        for (float draw : c.draws) s.t.random().pushFloat(draw);
        engine::GameObject* aim = s.planet->GetPlanetTarget(30);
        ASSERT_NE(aim, nullptr);
        EXPECT_EQ(aim->name(), "t_Planet");
        EXPECT_EQ(aim->parent(), &s.planet->gameObject());
        ExpectNear(aim->transform().position(), kCentre + c.offset);
        EXPECT_EQ(aim->transform().rotation(), glm::quat(1, 0, 0, 0));
    }
}

TEST(PlanetAimPoints, PointsAroundThePlanetLieTheRadiusBeyondItsSurfaceAndCreateNothing) {
    PlanetScene s;
    const size_t children = s.planet->gameObject().children().size();
    XAxis(s);
    // The 90 degrees are used whole, so just the axis is scripted: forward turned about x points
    // down y, at 4.5 + 2 = 6.5 from the centre.
    ExpectNear(s.planet->GetPlanetVec(2, 90), kCentre + glm::vec3(0, -6.5f, 0));
    ExpectNear(s.planet->GetPlanetVec2(2, {0, 90, 0}), kCentre + glm::vec3(6.5f, 0, 0));
    ExpectNear(s.planet->GetPlanetVec2(0, {0, 0, 0}), kCentre + glm::vec3(0, 0, 4.5f));
    EXPECT_EQ(s.planet->gameObject().children().size(), children);
}

TEST(PlanetAimPoints, TheRocketTargetIsAnOffsetOnTheBackCapOfASphereOfRadius4_5) {
    struct Case {
        const char* name;
        float height, turn;
        glm::vec3 point;
    };
    // The rim lies half a radius behind the centre: z is -2.25 and x is sqrt(1 - 0.25) * 4.5,
    // about 3.897.
    const Case cases[] = {
        {"low ends: the pole", 0, 0, {0, 0, -4.5f}},
        {"the cap's rim", 1, 0, {std::sqrt(0.75f) * 4.5f, 0, -2.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanetScene s;
        s.t.random().pushFloat(c.height);
        s.t.random().pushFloat(c.turn);
        // kCentre is left out on purpose: the point is relative to the planet, and the same value
        // has to remain in TargetPoint.
        ExpectNear(s.planet->UpdateDF_TargetPosition(), c.point);
        ExpectNear(s.planet->TargetPoint, c.point);
    }
}

}  // namespace
