// The camera rig: the view rectangle at a distance and the hit shake.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "battle/MainCamera.h"
#include "engine/scene/Camera.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Compares each axis on its own, so a failure names the axis that is off.
void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A rig tagged as the main camera, turned and moved off the origin.
struct RigScene {
    TestEngine t;
    // Built from `t`, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    engine::GameObject& rig = t.engine().createObject("MainCamera");
    engine::Camera* camera = nullptr;

    RigScene() {
        rig.setTag("MainCamera");
        rig.transform().setLocalPosition({1, 2, 3});
        // A tilt about a skewed axis, so a formula that leaves out the rotation or mixes up two
        // axes cannot match by luck.
        rig.transform().setLocalRotation(
            glm::angleAxis(glm::radians(35.0f), glm::normalize(glm::vec3(1, 2, 0.5f))));
        camera = &rig.addComponent<engine::Camera>();
        camera->fieldOfView = 50.0f;
        // Not square, so that swapping width and height shows up in the corners.
        camera->setAspect(0.75f);
    }
};

TEST(MainCamera, TheViewRectangleAtADistanceMatchesTheCameraViewport) {
    RigScene s;
    MainCamera& main = s.rig.addComponent<MainCamera>();
    // The instance is already set when addComponent returns, with no tick in between.
    EXPECT_EQ(MainCamera::instance, &main);
    const std::array<glm::vec3, 4> corners = main.GetCorners(12);
    // Top left, top right, bottom left, bottom right.
    expectNear(corners[0], s.camera->viewportToWorldPoint({0, 1, 12}));
    expectNear(corners[1], s.camera->viewportToWorldPoint({1, 1, 12}));
    expectNear(corners[2], s.camera->viewportToWorldPoint({0, 0, 12}));
    expectNear(corners[3], s.camera->viewportToWorldPoint({1, 0, 12}));
    // Just below the bottom edge, as the lasers start.
    expectNear(main.GetLocWH(10, 0, -1.2f), s.camera->viewportToWorldPoint({0.5f, -0.1f, 10}));
    // GetLocWH counts from the centre, with -1 and 1 at the edges, while the viewport runs from 0
    // to 1. So 0.5 becomes 0.5 + 0.5 / 2 = 0.75, and 0.25 becomes 0.625.
    expectNear(main.GetLocWH(10, 0.5f, 0.25f), s.camera->viewportToWorldPoint({0.75f, 0.625f, 10}));
    // At distance 0 the rectangle shrinks to a point, the camera's own position, whatever the
    // width and height factors.
    expectNear(main.GetLocWH(0, 1, 1), s.rig.transform().position());
}

TEST(MainCamera, UsesTheCameraItIsGivenElseTheMainOne) {
    RigScene s;
    engine::GameObject& other = s.t.engine().createObject("Other");
    other.transform().setLocalPosition({0, 0, -50});
    other.addComponent<engine::Camera>().setAspect(1.0f);
    MainCamera& given = s.rig.addComponent<MainCamera>();
    // This component sits on the main rig but is given another camera, so a result taken from its
    // own object would be wrong.
    given.theCamera = other.handle();
    // The right edge at distance 10 with half a view angle of 30 degrees: x = tan(30) x 10, about
    // 5.77, and z = -50 + 10 = -40.
    expectNear(given.GetLocWH(10, 1, 0), {std::tan(glm::radians(30.0f)) * 10, 0, -40});

    engine::GameObject& second = s.t.engine().createObject("SecondRig");
    MainCamera& unset = second.addComponent<MainCamera>();
    // Filled in as soon as the component is added, with the object tagged as the main camera,
    // since SecondRig has no camera of its own.
    EXPECT_EQ(unset.theCamera.get(), &s.rig);
    expectNear(unset.GetLocWH(5, 0, 0), s.camera->viewportToWorldPoint({0.5f, 0.5f, 5}));

    // Behind the main camera, out of its view.
    expectNear(MainCamera::GetOutViewPos(),
               s.rig.transform().position() - s.rig.transform().forward() * 8.0f);
    s.rig.setTag("");
    EXPECT_EQ(MainCamera::GetOutViewPos(), glm::vec3(0.0f));
}

TEST(MainCamera, AHitShakeAcrossTheViewRestartsFromTheRestPositionAndEndsThere) {
    RigScene s;
    // A copy, as the shake moves the transform that this was read from.
    const glm::vec3 rest = s.rig.transform().localPosition();
    MainCamera& main = s.rig.addComponent<MainCamera>();
    EXPECT_EQ(main.BaseLoc, rest);
    engine::Engine& e = s.t.engine();
    // A disc point of a whole radius along +X; the shake's own draws then run out at the low end.
    const auto shakeAlongX = [&] {
        // Both draws must be queued before HitShake asks for them, and in this order.
        s.t.random().pushFloat(0.0f);
        s.t.random().pushFloat(1.0f);
        main.HitShake(0.25f);
    };

    shakeAlongX();
    float furthest = 0;
    for (int frame = 0; frame < 12; ++frame) {
        e.tick(engine::Engine::kHeadlessStep);
        const glm::vec3 at = s.rig.transform().localPosition();
        EXPECT_EQ(at.y, rest.y);
        EXPECT_EQ(at.z, rest.z);
        // The strength passed to HitShake, 0.25, is the furthest the rig may stray; the small
        // extra is for float rounding.
        EXPECT_LE(std::abs(at.x - rest.x), 0.25f + 1e-6f);
        furthest = std::max(furthest, std::abs(at.x - rest.x));
    }
    // Without this a shake that never moved the rig would pass every check in the loop.
    EXPECT_GT(furthest, 0.05f);

    shakeAlongX();
    // Checked before the next tick: a new shake first puts the rig back. Starting from a displaced
    // position would make that the new rest and let the camera wander off with repeated hits.
    EXPECT_EQ(s.rig.transform().localPosition(), rest);
    // One tween, so shakes do not pile up and pull at the same position.
    EXPECT_EQ(e.tweens().count(), 1u);
    e.runFor(0.5);
    // Exactly the rest position, not merely close to it, so no error builds up over many shakes.
    EXPECT_EQ(s.rig.transform().localPosition(), rest);
    EXPECT_EQ(e.tweens().count(), 0u);
}

}  // namespace
