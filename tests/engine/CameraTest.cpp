// The camera: the main camera lookup, the view at a depth, and screen, viewport and world points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"
#include "engine/scene/Camera.h"
#include "support/TestEngine.h"

namespace {

using engine_tests::expectNear;

// Checks cameras against geometry worked out by a second route: which camera the static lookup
// picks, how large the view is at a depth, and whether points survive the trip between world,
// viewport and screen. Each test gets a fresh engine from the fixture and adds cameras through one
// helper. Most then change an object, the screen or the field of view and ask again at once, so an
// answer kept from before the change would fail. A tick is run only where an object was destroyed
// and the main camera is looked up next.
class CameraTest : public ::testing::Test {
protected:
    engine::Camera& addCamera(const char* name, const char* tag = "MainCamera") {
        auto& object = game.createObject(name);
        object.setTag(tag);
        return object.addComponent<engine::Camera>();
    }

    testing_support::TestEngine test;
    // Bound to the engine inside the member above, so that member must stay declared first:
    // members are built in order of declaration.
    engine::Engine& game = test.engine();
};

// The cameras that must be passed over are created before First, so a lookup that ignored the tag,
// the enabled flag or the object's active state would return one of them instead.
TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    addCamera("Untagged", "");
    // Tags a byte off at either end, a byte longer or a byte shorter are other tags.
    for (const char* near : {"MainCamerA", "mainCamera", "MainCamera ", "MainCamer"}) addCamera(near, near);
    addCamera("Disabled").setEnabled(false);
    addCamera("Hidden").gameObject().setActive(false);
    auto& first = addCamera("First");
    auto& second = addCamera("Second");
    EXPECT_EQ(engine::Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(engine::Camera::main(), &second);
    second.gameObject().destroy();
    // First is still disabled and the earlier cameras are untagged, disabled or hidden, so with
    // Second gone none is left to pick.
    game.tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

// The camera found is kept between lookups: each change of a flag it is picked by, right after a lookup,
// must show in the next one.
TEST_F(CameraTest, TheMainCameraFollowsEachChangeOfWhatItIsPickedBy) {
    auto& holder = game.createObject("Holder");
    auto& first = addCamera("First");
    first.gameObject().setParent(&holder);
    auto& second = addCamera("Second");
    engine::Camera* third = nullptr;
    struct Step {
        const char* change;
        std::function<void()> make;
        // A function and not a pointer, because the third camera is still null when the table is
        // built and is created by a later step.
        std::function<engine::Camera*()> expected;
    };
    // The steps build on one another and cannot be reordered: the third camera is found only
    // because the first two are disabled by then, and First takes over again once enabled, having
    // been created earlier.
    const Step steps[] = {
        {"none", [] {}, [&] { return &first; }},
        {"first untagged", [&] { first.gameObject().setTag("Untagged"); }, [&] { return &second; }},
        {"first tagged again", [&] { first.gameObject().setTag("MainCamera"); }, [&] { return &first; }},
        {"its parent hidden", [&] { holder.setActive(false); }, [&] { return &second; }},
        {"its parent shown", [&] { holder.setActive(true); }, [&] { return &first; }},
        {"first disabled", [&] { first.setEnabled(false); }, [&] { return &second; }},
        {"second disabled", [&] { second.setEnabled(false); }, [] { return nullptr; }},
        {"a third added", [&] { third = &addCamera("Third"); }, [&] { return third; }},
        {"first enabled", [&] { first.setEnabled(true); }, [&] { return &first; }},
        {"first destroyed",
         [&] {
             first.gameObject().destroy();
             game.tick(engine::Engine::kHeadlessStep);
         },
         [&] { return third; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        EXPECT_EQ(engine::Camera::main(), step.expected());
    }
}

TEST_F(CameraTest, TheViewAtADepthFollowsTheFieldOfViewAndThePortraitScreen) {
    // The numbers below rest on this starting size: 540, 960 is its middle and 1080, 1920 its top
    // right corner.
    EXPECT_EQ(game.screenSize(), glm::vec2(1080, 1920));
    auto& camera = addCamera("Camera");
    camera.gameObject().transform().setLocalPosition({0, 0, -10});
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
    // 60° up and down: the height at depth d is 2 d tan 30°.
    const float height = 2.0f * 10.0f * std::tan(glm::radians(30.0f));
    // At depth 10 the height is about 11.547 and the width 0.5625 of that, about 6.495.
    const glm::vec2 view = camera.viewSizeAt(10);
    EXPECT_NEAR(view.y, height, 1e-4f);
    EXPECT_NEAR(view.x, height * 1080.0f / 1920.0f, 1e-4f);

    // The top right corner of the view 10 units ahead, and the screen's middle.
    const glm::vec3 corner = camera.viewportToWorldPoint({1, 1, 10});
    expectNear(corner, {view.x / 2, view.y / 2, 0});
    expectNear(camera.worldToScreenPoint(corner), {1080, 1920, 10}, 1e-2f);
    const engine::Ray middle = camera.screenPointToRay({540, 960});
    // The ray starts on the near plane, not at the camera's own position.
    expectNear(middle.origin, {0, 0, -10 + camera.nearClipPlane});
    expectNear(middle.direction, {0, 0, 1});
    // Behind the camera the depth is negative.
    EXPECT_LT(camera.worldToScreenPoint({0, 0, -20}).z, 0.0f);

    game.setScreenSize({1920, 1080});
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    // Until now the aspect came from the screen; a set one replaces it. The field of view is
    // vertical, so the height stays as it was and the width becomes equal to it.
    camera.setAspect(1.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    EXPECT_NEAR(camera.viewSizeAt(10).x, height, 1e-4f);
}

TEST_F(CameraTest, TheViewFollowsEachChangeOfTheFieldOfViewToTheLastBit) {
    auto& camera = addCamera("Camera");
    camera.setAspect(1.0f);
    // 60 comes back right after the value that is not a number, so a view left over from either
    // would show.
    for (const float fieldOfView : {60.0f, 35.5f, std::nanf(""), 60.0f, 179.0f, 1e-3f}) {
        SCOPED_TRACE(fieldOfView);
        camera.fieldOfView = fieldOfView;
        for (const float depth : {10.0f, 0.3f}) {
            // Worked out at run time, as the camera does: a tangent folded by the compiler may differ.
            const volatile float angle = fieldOfView;
            // The order of the operations matters, since the result is compared exactly and
            // regrouping the factors could change the last bit.
            const float height = 2.0f * std::tan(glm::radians(static_cast<float>(angle)) / 2.0f) * depth;
            const glm::vec2 view = camera.viewSizeAt(depth);
            if (std::isnan(fieldOfView)) {
                // A value that is not a number is unequal even to itself, so equality cannot be
                // used here.
                EXPECT_TRUE(std::isnan(view.y));
            } else {
                EXPECT_EQ(view, glm::vec2(height, height));
            }
        }
    }
}

TEST_F(CameraTest, TheRayThroughAPointsScreenPositionPassesThroughThePoint) {
    struct Case {
        const char* name;
        glm::vec3 cameraAt;
        glm::vec3 cameraTurn;  // Euler degrees
        float fieldOfView;
        glm::vec2 screen;
        glm::vec3 point;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, -10}, {0, 0, 0}, 60, {1080, 1920}, {0, 0, 30}},
        {"off to the side and low", {0, 0, -10}, {0, 0, 0}, 60, {1080, 1920}, {3, -7, 25}},
        {"outside the view", {0, 0, -10}, {0, 0, 0}, 60, {1080, 1920}, {40, 2, 5}},
        {"a turned, moved camera", {4, 5, -2}, {20, -35, 10}, 45, {1080, 1920}, {-6, 1, 18}},
        {"a wide landscape screen", {0, 2, 0}, {0, 90, 0}, 80, {1920, 1080}, {12, -1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The engine is shared by the cases, so each one sets the screen size, from which its new
        // camera takes its aspect.
        game.setScreenSize(c.screen);
        auto& camera = addCamera(c.name);
        camera.fieldOfView = c.fieldOfView;
        camera.gameObject().transform().setLocalPosition(c.cameraAt);
        camera.gameObject().transform().setLocalEulerAngles(c.cameraTurn);

        // Points outside the view are projected too: the one at x = 40 lies 15 ahead, where half
        // the width is about 4.87, and lands near pixel 4974 of 1080.
        const glm::vec3 screen = camera.worldToScreenPoint(c.point);
        const engine::Ray ray = camera.screenPointToRay(glm::vec2(screen));
        const glm::vec3 along = c.point - ray.origin;
        // How far along the ray its nearest point to the target lies, given a direction of length
        // one. The two points coincide only if the ray's line passes through the target, and a
        // positive distance puts the target ahead of the origin.
        const float distance = glm::dot(along, ray.direction);
        EXPECT_GT(distance, 0.0f);
        expectNear(ray.pointAt(distance), c.point, 1e-3f);
        // The screen point's depth brings it back.
        expectNear(camera.viewportToWorldPoint(camera.screenToViewportPoint(screen)), c.point, 1e-3f);
        expectNear(camera.viewportToWorldPoint(camera.worldToViewportPoint(c.point)), c.point, 1e-3f);
        camera.gameObject().destroy();
    }
}

TEST_F(CameraTest, PointsFollowEachMoveAndTurnOfTheCameraAndItsParent) {
    auto& rig = game.createObject("Rig");
    auto& camera = addCamera("Camera");
    camera.gameObject().setParent(&rig, false);
    // The reference camera has no parent, so the world pose copied into its local one places it
    // exactly where the tested camera is.
    auto& fresh = addCamera("Fresh", "");
    const glm::vec3 point{3, -2, 25};
    struct Step {
        const char* name;
        engine::Transform& moved;
        glm::vec3 position;
        glm::vec3 turn;  // Euler degrees
    };
    engine::Transform& own = camera.gameObject().transform();
    engine::Transform& parent = rig.transform();
    const Step steps[] = {
        {"the camera moves", own, {1, 2, -10}, {0, 0, 0}},
        {"the camera turns", own, {1, 2, -10}, {10, -20, 5}},
        {"the parent moves", parent, {-4, 0, 3}, {0, 0, 0}},
        {"the parent turns", parent, {-4, 0, 3}, {0, 30, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The result is dropped on purpose: asking before the move lets the camera work out its
        // old pose, which the next answer must not reuse.
        camera.worldToViewportPoint(point);
        // Both halves of the local pose are set, so each row repeats the half that stays. After
        // the third row the camera is at (1, 2, -10) + (-4, 0, 3) = (-3, 2, -7) in the world.
        step.moved.setLocalPosition(step.position);
        step.moved.setLocalEulerAngles(step.turn);
        fresh.gameObject().transform().setLocalPosition(own.position());
        fresh.gameObject().transform().setLocalRotation(own.rotation());
        expectNear(camera.worldToViewportPoint(point), fresh.worldToViewportPoint(point), 1e-5f);
    }
}

}  // namespace
