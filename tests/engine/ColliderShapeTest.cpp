// A collider keeps its world shape and the part of it that follows the object's turn and scale; whatever
// changes must show, bit for bit as a shape worked out from scratch.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsScene.h"
#include "support/TestEngine.h"

namespace {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::SphereCollider;

// A turned and scaled holder, the object under it and its collider of each kind.
struct Holder {
    engine::Transform& parent;
    engine::Transform& object;
    SphereCollider& ball;
    CapsuleCollider& capsule;
    BoxCollider& box;
};

Holder MakeHolder(engine::Engine& e, const std::string& prefix) {
    engine::GameObject& parent = e.createObject(prefix + "parent");
    engine::GameObject& object = e.createObject(prefix + "object", &parent);
    return {parent.transform(), object.transform(), object.addComponent<SphereCollider>(),
            object.addComponent<CapsuleCollider>(), object.addComponent<BoxCollider>()};
}

void CopySettings(const Holder& from, Holder& to) {
    for (const auto [source, target] : {std::pair{&from.parent, &to.parent}, std::pair{&from.object, &to.object}}) {
        target->setLocalPosition(source->localPosition());
        target->setLocalRotation(source->localRotation());
        target->setLocalScale(source->localScale());
    }
    to.ball.radius = from.ball.radius;
    to.ball.center = from.ball.center;
    to.capsule.radius = from.capsule.radius;
    to.capsule.height = from.capsule.height;
    to.capsule.direction = from.capsule.direction;
    to.capsule.center = from.capsule.center;
    to.box.size = from.box.size;
    to.box.center = from.box.center;
}

// Same bits, so that -0 and 0 count as different.
void ExpectSameBits(const engine::CollisionShape& kept, const engine::CollisionShape& fresh) {
    EXPECT_EQ(std::memcmp(&kept, &fresh, sizeof(engine::CollisionShape)), 0);
}

void ExpectSameShape(const Collider& kept, const Collider& fresh) {
    ExpectSameBits(kept.worldShape(), fresh.worldShape());
    // The kept bounding radius, from the shape at the origin, is the shape's but for rounding.
    const engine::CollisionShape& shape = fresh.worldShape();
    EXPECT_NEAR(kept.turnedBoundingRadius(), shape.boundingRadius(),
                1e-6f * (1.0f + glm::length(shape.middle()) + shape.boundingRadius()));
}

TEST(ColliderShape, AKeptShapeMatchesOneWorkedOutAfresh) {
    using Step = std::function<void(Holder&)>;
    const Step read = [](Holder& h) {
        h.ball.worldShape();
        h.capsule.worldShape();
        h.box.worldShape();
    };
    const Step move = [](Holder& h) {
        h.object.setLocalPosition(h.object.localPosition() + glm::vec3(0.5f, -1.25f, 3));
    };
    const Step place = [](Holder& h) { h.object.setPosition({-4, 3, 0.25f}); };
    const Step moveParent = [](Holder& h) {
        h.parent.setLocalPosition(h.parent.localPosition() + glm::vec3(-2, 0.75f, 1));
    };
    const Step turn = [](Holder& h) { h.object.setRotation(glm::angleAxis(-1.1f, glm::vec3(0, 0, 1))); };
    const Step turnParent = [](Holder& h) {
        h.parent.setLocalRotation(h.parent.localRotation() *
                                  glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, -3))));
    };
    const Step scale = [](Holder& h) { h.object.setLocalScale({1.5f, 0.5f, 2}); };
    const Step resize = [](Holder& h) {
        h.ball.radius = 1.5f;
        h.capsule.height = 5.0f;
        h.capsule.direction = CapsuleCollider::Axis::X;
        h.box.size = {1, 2, 3};
    };
    const Step recentre = [](Holder& h) {
        for (Collider* collider : std::initializer_list<Collider*>{&h.ball, &h.capsule, &h.box})
            collider->center = {0.25f, -0.5f, 1};
    };
    // Sizes of zero, then zeros of the other sign: equal as values, but a turn must see the new bits.
    const auto zeroSizes = [](float zero) {
        return Step([zero](Holder& h) {
            h.ball.radius = zero;
            h.capsule.radius = zero;
            h.box.size = glm::vec3(zero);
        });
    };
    // Where only the transforms changed since the last read, the moved shape is the same.
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool transformsOnly;
    } cases[] = {
        {"moved after a read", {read, move}, true},
        {"moved, read, then turned", {move, read, turn}, true},
        {"moved, then the parent turns unread", {move, turnParent}, true},
        {"moved and read, then the parent turns", {move, read, turnParent}, true},
        {"the parent moves", {read, moveParent, read, moveParent}, true},
        {"placed in the world under a turned parent", {turnParent, read, place, read, place}, true},
        {"moved, then scaled", {move, read, scale}, true},
        {"resized, then moved", {read, resize, read, move}, true},
        {"moved and resized before a read", {read, move, resize}, false},
        {"re-centred, then moved", {read, recentre, read, move}, true},
        {"zeros' signs changed, then turned", {zeroSizes(0.0f), read, zeroSizes(-0.0f), read, turn}, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        testing_support::TestEngine t;
        engine::Engine& e = t.engine();
        Holder kept = MakeHolder(e, "kept ");
        kept.parent.setLocalPosition({1, 2, 3});
        kept.parent.setLocalRotation(glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
        kept.parent.setLocalScale({1, 2, 1});
        kept.object.setLocalPosition({-2, 0.5f, 1});
        read(kept);
        for (const Step& step : test.steps) step(kept);

        Holder fresh = MakeHolder(e, "fresh ");
        CopySettings(kept, fresh);
        if (test.transformsOnly) {
            ExpectSameBits(kept.ball.movedShape(), fresh.ball.worldShape());
            ExpectSameBits(kept.capsule.movedShape(), fresh.capsule.worldShape());
            ExpectSameBits(kept.box.movedShape(), fresh.box.worldShape());
        }
        ExpectSameShape(kept.ball, fresh.ball);
        ExpectSameShape(kept.capsule, fresh.capsule);
        ExpectSameShape(kept.box, fresh.box);
    }
}

// The physics places a collider's box again only when its shape's version moves: it moves when the shape is
// worked out again, not when another collider's sizes or its own are set to what they were.
TEST(ColliderShape, TheVersionMovesOnlyWhenTheShapeDoes) {
    const struct {
        const char* name;
        std::function<void(Holder& own, Holder& other)> change;
        bool moves;
    } cases[] = {
        {"nothing", [](Holder&, Holder&) {}, false},
        {"another collider resized", [](Holder&, Holder& other) { other.ball.radius = 3.0f; }, false},
        {"set to the same sizes",
         [](Holder& own, Holder&) {
             own.ball.radius = own.ball.radius.value();
             own.ball.center = own.ball.center.value();
         },
         false},
        {"resized", [](Holder& own, Holder&) { own.ball.radius = 2.0f; }, true},
        {"re-centred", [](Holder& own, Holder&) { own.ball.center = {0, 1, 0}; }, true},
        {"moved", [](Holder& own, Holder&) { own.object.setLocalPosition({0, 0, 1}); }, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        testing_support::TestEngine t;
        Holder own = MakeHolder(t.engine(), "own ");
        Holder other = MakeHolder(t.engine(), "other ");
        own.ball.worldShape();
        other.ball.worldShape();
        const uint64_t before = own.ball.shapeVersion();
        test.change(own, other);
        own.ball.worldShape();
        EXPECT_EQ(own.ball.shapeVersion() != before, test.moves);
        // Read again with nothing changed: the same.
        const uint64_t after = own.ball.shapeVersion();
        own.ball.worldShape();
        EXPECT_EQ(own.ball.shapeVersion(), after);
    }
}

// A capsule lies along its own axis as the object turns it; the height follows that axis's scale, the
// radius the larger of the other two.
TEST(ColliderShape, ACapsuleLiesAlongItsAxisTurnedAndScaled) {
    const struct {
        CapsuleCollider::Axis direction;
        glm::vec3 a, b;
        float radius;
    } cases[] = {
        {CapsuleCollider::Axis::X, {1, 1.5f, 3}, {1, 2.5f, 3}, 1.5f},
        {CapsuleCollider::Axis::Y, {3.5f, 2, 3}, {-1.5f, 2, 3}, 1.5f},
        {CapsuleCollider::Axis::Z, {1, 2, -2}, {1, 2, 8}, 1.0f},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.direction));
        testing_support::TestEngine t;
        engine::GameObject& object = t.engine().createObject("object");
        object.transform().setLocalPosition({1, 2, 3});
        object.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
        object.transform().setLocalScale({1, 2, 3});
        auto& capsule = object.addComponent<CapsuleCollider>();
        capsule.radius = 0.5f;
        capsule.height = 4.0f;
        capsule.direction = test.direction;
        const engine::CollisionShape& shape = capsule.worldShape();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(shape.a[axis], test.a[axis], 1e-5f);
            EXPECT_NEAR(shape.b[axis], test.b[axis], 1e-5f);
        }
        EXPECT_NEAR(shape.radius, test.radius, 1e-6f);
    }
}

}  // namespace
