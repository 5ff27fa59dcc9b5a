/*
 * Puts an object with a single collider into an engine the caller owns, and compares vectors
 * component by component. Both builders return the collider, from which a test reaches its object
 * through gameObject() to scale, turn or reparent it.
 */
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine_tests {

// The tolerance holds for each axis, not for the distance between the points. A failed axis does
// not hide the other two.
inline void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Objects with one collider each, for the physics tests.
inline engine::SphereCollider& addBall(engine::Engine& engine, const std::string& name, const glm::vec3& at,
                                       float radius, int layer = 0) {
    auto& object = engine.createObject(name);
    object.layer = layer;
    object.transform().setLocalPosition(at);
    auto& ball = object.addComponent<engine::SphereCollider>();
    // Measured before scaling: 0.5 under a parent scaled by 2 is struck as a ball of radius 1.
    ball.radius = radius;
    return ball;
}

inline engine::BoxCollider& addBox(engine::Engine& engine, const std::string& name, const glm::vec3& at,
                                   const glm::vec3& size, int layer = 0) {
    auto& object = engine.createObject(name);
    object.layer = layer;
    object.transform().setLocalPosition(at);
    auto& box = object.addComponent<engine::BoxCollider>();
    // Full edge lengths, not half sizes: size 1 on an object scaled by 2 reaches 1 to either side
    // of its centre.
    box.size = size;
    return box;
}

}  // namespace engine_tests
