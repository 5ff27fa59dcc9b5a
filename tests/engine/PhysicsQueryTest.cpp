// Ray casts and overlap queries against spheres, capsules and boxes.
#include <gtest/gtest.h>

#include <cstdio>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

using engine::kAllLayers;
using engine::layerBit;
using engine_tests::addBall;
using engine_tests::addBox;
using engine_tests::expectNear;

constexpr float kUnlimited = engine::Physics::kUnlimited;

// Along the z axis, seen from the origin: a ball (Planet layer) at z 10; a capsule (Player) at x 5; a box
// (Shield) at x -5 turned 45° about z; a trigger ball (AI) at z 20.
class PhysicsQueryTest : public ::testing::Test {
protected:
    PhysicsQueryTest() {
        addBall(game, "Ball", {0, 0, 10}, 1.0f, engine::kLayerPlanet);
        auto& pill = game.createObject("Pill");
        pill.layer = engine::kLayerPlayer;
        pill.transform().setLocalPosition({5, 0, 10});
        auto& capsule = pill.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.5f;
        capsule.height = 3.0f;
        // Size 1 scaled by 2: 2 × 2 × 2.
        auto& crate = addBox(game, "Crate", {-5, 0, 10}, glm::vec3(1.0f), engine::kLayerShield).gameObject();
        crate.transform().setLocalScale(glm::vec3(2.0f));
        crate.transform().setLocalEulerAngles({0, 0, 45});
        addBall(game, "Zone", {0, 0, 20}, 2.0f, engine::kLayerAI).isTrigger = true;
    }

    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    engine::Physics& physics = game.physics();
};

TEST_F(PhysicsQueryTest, ARayGivesTheNearestColliderItEnters) {
    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        uint32_t mask;
        const char* struck;  // nullptr: nothing
        float distance;
        glm::vec3 normal;
    };
    const Case cases[] = {
        {"straight at the ball", {0, 0, 0}, {0, 0, 1}, kUnlimited, kAllLayers, "Ball", 9, {0, 0, -1}},
        {"a direction of any length", {0, 0, 0}, {0, 0, 7}, kUnlimited, kAllLayers, "Ball", 9, {0, 0, -1}},
        {"above everything", {0, 3, 0}, {0, 0, 1}, kUnlimited, kAllLayers, nullptr, 0, {}},
        // The turned box's face in the x-y plane lies where |x| + |y| = √2 around its centre.
        {"the nearest of three in a row",
         {-20, 0.5f, 10},
         {1, 0, 0},
         kUnlimited,
         kAllLayers,
         "Crate",
         15.5f - glm::sqrt(2.0f),
         glm::normalize(glm::vec3(-1, 1, 0))},
        {"a turned box covers its corner",
         {-3.8f, 0, 0},
         {0, 0, 1},
         kUnlimited,
         kAllLayers,
         "Crate",
         9,
         {0, 0, -1}},
        {"the capsule's side", {5, 0, 0}, {0, 0, 1}, kUnlimited, kAllLayers, "Pill", 9.5f, {0, 0, -1}},
        {"the capsule's round end", {5, 10, 10}, {0, -1, 0}, kUnlimited, kAllLayers, "Pill", 8.5f, {0, 1, 0}},
        // A flat-ended cylinder would be struck here.
        {"beside the capsule's round end",
         {5.35f, 1.4f, 0},
         {0, 0, 1},
         kUnlimited,
         kAllLayers,
         nullptr,
         0,
         {}},
        {"the mask passes over the ball",
         {0, 0, 0},
         {0, 0, 1},
         kUnlimited,
         layerBit(engine::kLayerAI),
         "Zone",
         18,
         {0, 0, -1}},
        {"the player's side's mask",
         {-20, 0.5f, 10},
         {1, 0, 0},
         kUnlimited,
         5120,
         "Crate",
         15.5f - glm::sqrt(2.0f),
         glm::normalize(glm::vec3(-1, 1, 0))},
        {"a trigger is struck", {0, 0, 15}, {0, 0, 1}, kUnlimited, kAllLayers, "Zone", 3, {0, 0, -1}},
        {"from inside the ball", {0, 0, 10}, {0, 0, 1}, kUnlimited, kAllLayers, "Zone", 8, {0, 0, -1}},
        {"from inside the ball, backwards", {0, 0, 10}, {0, 0, -1}, kUnlimited, kAllLayers, nullptr, 0, {}},
        {"short of the ball", {0, 0, 0}, {0, 0, 1}, 8.9f, kAllLayers, nullptr, 0, {}},
        {"just reaching the ball", {0, 0, 0}, {0, 0, 1}, 9, kAllLayers, "Ball", 9, {0, 0, -1}},
        {"no direction", {0, 0, 0}, {0, 0, 0}, kUnlimited, kAllLayers, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = physics.raycast({c.origin, c.direction}, c.maxDistance, c.mask);
        if (!c.struck) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->gameObject->name(), c.struck);
        EXPECT_EQ(&hit->collider->gameObject(), hit->gameObject);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        expectNear(hit->normal, c.normal);
        expectNear(hit->point, c.origin + glm::normalize(c.direction) * c.distance);
    }
}

TEST_F(PhysicsQueryTest, HiddenObjectsAndDisabledCollidersAreNotStruck) {
    const engine::Ray ahead{{0, 0, 0}, {0, 0, 1}};
    game.find("Ball")->setActive(false);
    EXPECT_EQ(physics.raycast(ahead)->gameObject->name(), "Zone");
    game.find("Zone")->getComponent<engine::SphereCollider>()->setEnabled(false);
    EXPECT_FALSE(physics.raycast(ahead).has_value());
    game.find("Ball")->setActive(true);
    EXPECT_EQ(physics.raycast(ahead)->gameObject->name(), "Ball");
}

TEST_F(PhysicsQueryTest, CollidersLetGoWithTheirObjectsAreNotStruckBeforeTheNextStep) {
    const engine::Ray ahead{{0, 0, 0}, {0, 0, 1}};
    game.tick(engine::Engine::kFixedStep);  // a step that looks the colliders over
    game.find("Ball")->destroy();
    // The frame ends with no step: the ball's object is let go before anything looks the colliders over.
    game.tick(engine::Engine::kFixedStep / 4);
    ASSERT_EQ(game.find("Ball"), nullptr);
    EXPECT_EQ(physics.raycast(ahead)->gameObject->name(), "Zone");
    EXPECT_TRUE(physics.overlapSphere({0, 0, 10}, 0.5f).empty());
    // One that joins afterwards is struck at once.
    addBall(game, "Moon", {0, 0, 6}, 0.5f);
    EXPECT_EQ(physics.raycast(ahead)->gameObject->name(), "Moon");
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsAsTheyAreNow) {
    // A child collider under a parent that moves and grows, with no frame in between.
    auto& holder = game.createObject("Holder");
    auto& moon = addBall(game, "Moon", {0, 0, 0}, 0.5f).gameObject();
    moon.setParent(&holder, false);
    moon.transform().setLocalPosition({0, 0, 2});
    holder.transform().setLocalPosition({0, 0, 4});
    holder.transform().setLocalScale(glm::vec3(2.0f));
    // The moon's centre is at z 4 + 2 × 2 = 8, its radius 0.5 × 2.
    const auto hit = physics.raycast({{0, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, &moon);
    EXPECT_NEAR(hit->distance, 7.0f, 1e-4f);

    holder.transform().setLocalPosition({0, 50, 0});
    EXPECT_EQ(physics.raycast({{0, 0, 0}, {0, 0, 1}})->gameObject->name(), "Ball");
    EXPECT_EQ(physics.overlapSphere({0, 50, 4}, 0.1f),
              std::vector<engine::Collider*>{moon.getComponent<engine::Collider>()});
}

TEST_F(PhysicsQueryTest, QueriesSeeSizesCentresAndSingleCoordinatesAsTheyAreNow) {
    // What a ray along z from `origin` strikes first, and how far away ("none" for nothing).
    const auto struck = [&](glm::vec3 origin) {
        const auto hit = physics.raycast({origin, {0, 0, 1}});
        if (!hit) return std::string("none");
        char text[64];
        std::snprintf(text, sizeof text, "%s %.3f", hit->gameObject->name().c_str(), hit->distance);
        return std::string(text);
    };
    auto& ball = *game.find("Ball")->getComponent<engine::SphereCollider>();
    EXPECT_EQ(struck({0, 0, 0}), "Ball 9.000");
    ball.radius = 2.0f;
    EXPECT_EQ(struck({0, 0, 0}), "Ball 8.000");
    ball.center = {0, 0, -1};
    EXPECT_EQ(struck({0, 0, 0}), "Ball 7.000");
    engine::Transform& moved = game.find("Ball")->transform();
    moved.setLocalPosition({10.0f, moved.localPosition().y, moved.localPosition().z});
    EXPECT_EQ(struck({0, 0, 0}), "Zone 18.000");

    // Laid along x and longer, the capsule reaches from x 1.5 to 8.5.
    auto& capsule = *game.find("Pill")->getComponent<engine::CapsuleCollider>();
    EXPECT_EQ(struck({3, 0, 0}), "none");
    capsule.direction = engine::CapsuleCollider::Axis::X;
    capsule.height = 8.0f;
    EXPECT_EQ(struck({3, 0, 0}), "Pill 9.500");

    // Turned 45°, the box reaches √2 times its half size above its centre.
    auto& crate = *game.find("Crate")->getComponent<engine::BoxCollider>();
    EXPECT_EQ(struck({-5, 2, 0}), "none");
    crate.size = glm::vec3(2.0f);
    EXPECT_EQ(struck({-5, 2, 0}).substr(0, 5), "Crate");
}

TEST_F(PhysicsQueryTest, AnOverlapSphereGivesWhatItTouchesInTheOrderTheyJoined) {
    struct Case {
        const char* name;
        glm::vec3 center;
        float radius;
        uint32_t mask;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"touching the ball's surface", {0, 0, 8.5f}, 0.5f, kAllLayers, {"Ball"}},
        {"just short of it", {0, 0, 8.5f}, 0.49f, kAllLayers, {}},
        {"wide around the middle", {0, 0, 10}, 5.5f, kAllLayers, {"Ball", "Pill", "Crate"}},
        {"the mask keeps the player's side", {0, 0, 10}, 5.5f, layerBit(engine::kLayerPlayer), {"Pill"}},
        {"inside a trigger", {0, 0, 20}, 0.1f, kAllLayers, {"Zone"}},
        // Turned, the box's top edge is at √2 above its centre.
        {"on the turned box's top edge", {-5, 1.45f, 10}, 0.05f, kAllLayers, {"Crate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> names;
        for (const auto* collider : physics.overlapSphere(c.center, c.radius, c.mask))
            names.push_back(collider->gameObject().name());
        EXPECT_EQ(names, c.found);
    }
}

}  // namespace
