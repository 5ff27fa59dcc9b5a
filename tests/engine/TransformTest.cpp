#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// World values are kept between reads; every way the chain above an object can change must show.
TEST(Transform, AWorldPositionReadBeforeAChangeAboveItFollowsThatChange) {
    TestEngine t;
    engine::Engine& e = t.engine();
    engine::GameObject& root = e.createObject("root");
    engine::GameObject& middle = e.createObject("middle", &root);
    engine::GameObject& leaf = e.createObject("leaf", &middle);
    middle.transform().setLocalPosition({0, 0, 10});
    leaf.transform().setLocalPosition({1, 0, 0});
    ExpectNear(leaf.transform().position(), {1, 0, 10});

    root.transform().setLocalPosition({0, 5, 0});
    ExpectNear(leaf.transform().position(), {1, 5, 10});

    root.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ExpectNear(leaf.transform().position(), {10, 5, -1});

    middle.transform().setLocalScale(glm::vec3(2.0f));
    ExpectNear(leaf.transform().position(), {10, 5, -2});

    engine::GameObject& other = e.createObject("other");
    other.transform().setLocalPosition({-3, 0, 0});
    leaf.setParent(&other, false);
    ExpectNear(leaf.transform().position(), {-2, 0, 0});

    leaf.setParent(nullptr, false);
    ExpectNear(leaf.transform().position(), {1, 0, 0});

    // A change above one changed and not read since: the marks below it are already there.
    leaf.setParent(&middle, false);
    ExpectNear(leaf.transform().position(), {10, 5, -2});
    middle.transform().setLocalPosition({0, 0, 20});
    root.transform().setLocalPosition({0, 7, 0});
    ExpectNear(leaf.transform().position(), {20, 7, -2});
}

}  // namespace
