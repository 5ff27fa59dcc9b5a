// Where two rounded shapes (spheres and capsules) meet: the contact's point, normal and depth, from the first
// shape into the second, and pairs just within or beyond the slop.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "PhysicsScene.h"
#include "engine/physics/CollisionShape.h"

namespace {

using engine::CollisionShape;
using engine_tests::expectNear;

struct RoundedCase {
    std::string name;
    CollisionShape first;
    CollisionShape second;
    float slop;
    std::optional<engine::ShapeContact> expected;
};

TEST(ShapeContact, RoundedShapesMeetAlongTheLineBetweenTheirNearestCorePoints) {
    const glm::vec3 x{1, 0, 0};
    const glm::vec3 z{0, 0, 1};
    const RoundedCase cases[] = {
        {"overlapping balls", CollisionShape::sphere({0, 0, 0}, 1), CollisionShape::sphere({1.5f, 0, 0}, 1), 0,
         engine::ShapeContact{{0.75f, 0, 0}, x, 0.5f}},
        {"balls apart", CollisionShape::sphere({0, 0, 0}, 1), CollisionShape::sphere({3, 0, 0}, 1), 1e-4f,
         std::nullopt},
        {"balls within the slop touch at no depth", CollisionShape::sphere({0, 0, 0}, 1),
         CollisionShape::sphere({2.00005f, 0, 0}, 1), 1e-4f, engine::ShapeContact{{1.000025f, 0, 0}, x, 0}},
        {"balls beyond the slop", CollisionShape::sphere({0, 0, 0}, 1), CollisionShape::sphere({2.0002f, 0, 0}, 1),
         1e-4f, std::nullopt},
        // The ball lies beside the capsule's core, then beyond its end.
        {"a ball on a capsule's side", CollisionShape::capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         CollisionShape::sphere({1, 0, 1}, 1), 0, engine::ShapeContact{{1, 0, 0.25f}, z, 0.5f}},
        {"a ball past a capsule's end", CollisionShape::capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         CollisionShape::sphere({3, 0, 0}, 1), 0, engine::ShapeContact{{2.25f, 0, 0}, x, 0.5f}},
        {"parallel capsules side by side", CollisionShape::capsule({0, 0, 0}, {2, 0, 0}, 0.5f),
         CollisionShape::capsule({1, 0, 0.75f}, {3, 0, 0.75f}, 0.5f), 0,
         engine::ShapeContact{{1, 0, 0.375f}, z, 0.25f}},
        // Crossing cores have no line between them: the normal is across both.
        {"crossing capsule cores", CollisionShape::capsule({-1, 0, 0}, {1, 0, 0}, 0.5f),
         CollisionShape::capsule({0, 0, -1}, {0, 0, 1}, 0.5f), 0, engine::ShapeContact{{0, 0, 0}, {0, -1, 0}, 1}},
        {"balls at one centre", CollisionShape::sphere({1, 2, 3}, 1), CollisionShape::sphere({1, 2, 3}, 0.5f), 0,
         engine::ShapeContact{{1, 2.25f, 3}, {0, 1, 0}, 1.5f}},
    };
    for (const RoundedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto contact = engine::shapeContact(c.first, c.second, c.slop);
        ASSERT_EQ(contact.has_value(), c.expected.has_value());
        if (!contact) continue;
        expectNear(contact->point, c.expected->point, 1e-5f);
        expectNear(contact->normal, c.expected->normal, 1e-6f);
        EXPECT_NEAR(contact->depth, c.expected->depth, 1e-5f);
        // Swapped, the same contact seen from the other side.
        const auto swapped = engine::shapeContact(c.second, c.first, c.slop);
        ASSERT_TRUE(swapped);
        EXPECT_NEAR(swapped->depth, contact->depth, 1e-5f);
        if (c.first.b != c.first.a || c.second.b != c.second.a || c.first.a != c.second.a)
            expectNear(swapped->normal, -contact->normal, 1e-6f);
    }
}

}  // namespace
