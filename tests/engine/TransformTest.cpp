/*
 * Checks that a transform's world values, which are computed on a read and then kept, follow later
 * changes and agree with a fresh computation. Results worked out by hand are compared within a
 * tolerance, while results taken from a second chain or from glm's own products are compared bit
 * for bit. The value tests follow a rhythm of read, change and read again, because a change can
 * only expose a stale value that an earlier read has stored. The last two tests look instead at
 * the notes a change writes into a watcher's buffer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Compares each component on its own, with an absolute tolerance. The hand-worked results pass
// through a 90 degree quaternion, whose sine and cosine are rounded, so an exact comparison would
// fail on values that are right.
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
    // This read is what gives the leaf kept values. Without it the next change would find nothing
    // stored, and a missing invalidation would go unnoticed.
    ExpectNear(leaf.transform().position(), {1, 0, 10});

    root.transform().setLocalPosition({0, 5, 0});
    ExpectNear(leaf.transform().position(), {1, 5, 10});

    // A quarter turn about y takes +z to +x and +x to -z. The leaf stands at (1, 0, 10) from the
    // root, so it lands at (10, 0, -1), and the root's own height of 5 is added after the turn.
    root.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ExpectNear(leaf.transform().position(), {10, 5, -1});

    // The scale acts on what is below the middle object and not on its own position: the leaf's
    // offset of 1 becomes 2, giving (2, 0, 10) under the root, and the turn makes that (10, 0,
    // -2).
    middle.transform().setLocalScale(glm::vec3(2.0f));
    ExpectNear(leaf.transform().position(), {10, 5, -2});

    engine::GameObject& other = e.createObject("other");
    other.transform().setLocalPosition({-3, 0, 0});
    // With false the local position stays as it is and the world position jumps. The leaf keeps
    // its local (1, 0, 0), so under an object at x -3 it is found at x -2, and with no parent at x
    // 1.
    leaf.setParent(&other, false);
    ExpectNear(leaf.transform().position(), {-2, 0, 0});

    leaf.setParent(nullptr, false);
    ExpectNear(leaf.transform().position(), {1, 0, 0});

    // A change above one changed and not read since: the marks below it are already there.
    leaf.setParent(&middle, false);
    ExpectNear(leaf.transform().position(), {10, 5, -2});
    // There is deliberately no read between this change and the next. The root's change meets a
    // chain that is already marked, and both must still be seen: (2, 0, 20) turned is (20, 0, -2),
    // raised by 7.
    middle.transform().setLocalPosition({0, 0, 20});
    root.transform().setLocalPosition({0, 7, 0});
    ExpectNear(leaf.transform().position(), {20, 7, -2});
}

// A parent, its child and the child's child.
struct Chain {
    // These refer to transforms that belong to objects of an engine, so a chain must not be used
    // once that engine is gone.
    engine::Transform& parent;
    engine::Transform& child;
    engine::Transform& leaf;
};

// Builds from the top down, because an object is given its parent when it is created. The prefix
// keeps the names of two chains in one engine apart.
Chain MakeChain(engine::Engine& e, const std::string& prefix) {
    engine::GameObject& parent = e.createObject(prefix + "parent");
    engine::GameObject& child = e.createObject(prefix + "child", &parent);
    engine::GameObject& leaf = e.createObject(prefix + "leaf", &child);
    return {parent.transform(), child.transform(), leaf.transform()};
}

// Hands over local values only. The world values of the target then have to be worked out through
// its own parents, which is what makes it an independent reference for the chain it was copied
// from.
void CopyLocals(const engine::Transform& from, engine::Transform& to) {
    to.setLocalPosition(from.localPosition());
    to.setLocalRotation(from.localRotation());
    to.setLocalScale(from.localScale());
}

// Same bits, so that -0 and 0 count as different.
void ExpectSameWorld(const engine::Transform& kept, const engine::Transform& fresh) {
    EXPECT_EQ(std::memcmp(&kept.world().matrix, &fresh.world().matrix, sizeof(glm::mat4)), 0);
    EXPECT_EQ(std::memcmp(&kept.world().rotation, &fresh.world().rotation, sizeof(glm::quat)), 0);
    // The inverses are stored in named values first so that their addresses can be taken. They are
    // compared as well because a matrix could be brought up to date while an inverse kept beside
    // it is not.
    const glm::mat4 keptInverse = kept.worldToLocal(), freshInverse = fresh.worldToLocal();
    EXPECT_EQ(std::memcmp(&keptInverse, &freshInverse, sizeof(glm::mat4)), 0);
}

// A new local position alone recomputes only the matrix's translation; whatever else changes after it, even
// before the next read, must still show, bit for bit as a chain computed from scratch.
TEST(Transform, KeptWorldValuesAfterMovesMatchAFreshComputation) {
    using Step = std::function<void(Chain&)>;
    // The leaf is asked first, so its read has to bring the child above it up to date by itself.
    // Asking the child first would hide a leaf that relied on somebody else having done so.
    const Step read = [](Chain& c) {
        c.leaf.world();
        c.child.world();
    };
    // The move is relative so that repeating the step is a real change each time: from (-2, 0.5,
    // 1) the child goes to (-1.5, -0.75, 4) and then to (-1, -2, 7). Setting a fixed position
    // twice would change nothing the second time.
    const Step moveChild = [](Chain& c) {
        c.child.setLocalPosition(c.child.localPosition() + glm::vec3(0.5f, -1.25f, 3));
    };
    const Step moveParent = [](Chain& c) {
        c.parent.setLocalPosition(c.parent.localPosition() + glm::vec3(-2, 0.75f, 1));
    };
    const Step moveLeaf = [](Chain& c) {
        c.leaf.setLocalPosition(c.leaf.localPosition() - glm::vec3(0.3f, 0, 0.7f));
    };
    const Step turnParent = [](Chain& c) {
        c.parent.setLocalRotation(c.parent.localRotation() *
                                  glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, -3))));
    };
    // This sets a rotation in world space, so the local rotation that results depends on the
    // parent's current world rotation. A stale parent would leave a wrong local value behind.
    const Step turnChild = [](Chain& c) { c.child.setRotation(glm::angleAxis(-1.1f, glm::vec3(0, 0, 1))); };
    // The negative factor mirrors the y axis and the three factors differ, so mixing up axes or
    // dropping a sign changes the result.
    const Step scaleChild = [](Chain& c) { c.child.setLocalScale({1.5f, -0.5f, 2}); };
    // Placing in the world goes through the inverse of the parent's matrix. In the case that turns
    // the parent first, an inverse left from before the turn would put the child elsewhere.
    const Step placeChild = [](Chain& c) { c.child.setPosition({4, -3, 0.25f}); };
    // The order within a list matters. Where a read stands between two steps the second change
    // meets kept values, and where it is left out the second change meets values already marked as
    // out of date.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"moved, then the parent turns unread", {moveChild, turnParent}},
        {"moved and read, then the parent turns", {moveChild, read, turnParent}},
        {"moved, then scaled", {moveChild, scaleChild}},
        {"moved, then turned", {moveChild, read, moveChild, turnChild}},
        {"moved again after a read", {moveChild, read, moveChild, read, moveChild}},
        {"the parent moves, then the child", {moveParent, read, moveChild, moveParent}},
        {"moved under a leaf already moved", {moveLeaf, moveChild, read, moveLeaf}},
        {"placed in the world under a turned parent",
         {turnParent, read, placeChild, read, placeChild, turnParent}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestEngine t;
        engine::Engine& e = t.engine();
        Chain kept = MakeChain(e, "kept ");
        // The starting pose makes the levels depend on one another: the parent is moved and
        // turned, and the child is moved and scaled unevenly, so a leaf 4 units down its z axis
        // feels all of it.
        kept.parent.setLocalPosition({1, 2, 3});
        kept.parent.setLocalRotation(glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
        kept.child.setLocalPosition({-2, 0.5f, 1});
        kept.child.setLocalScale({1, 2, 1});
        kept.leaf.setLocalPosition({0, 0, -4});
        // Stores world values before the first step. Otherwise the steps would run on a chain that
        // had yet to be computed, and the comparison would pass without testing what is kept.
        read(kept);
        for (const Step& step : test.steps) step(kept);

        // The reference chain is made after the steps and receives only their final local values.
        // Its world values are therefore computed once, with no history of partial updates.
        Chain fresh = MakeChain(e, "fresh ");
        CopyLocals(kept.parent, fresh.parent);
        CopyLocals(kept.child, fresh.child);
        CopyLocals(kept.leaf, fresh.leaf);
        ExpectSameWorld(kept.child, fresh.child);
        ExpectSameWorld(kept.leaf, fresh.leaf);
    }
}

// A world position read is kept with the world values: every change that moves it shows at the next read,
// with the bits of the parent's matrix times the local position (the local position itself at the root).
TEST(Transform, AKeptWorldPositionFollowsEveryChangeThatMovesIt) {
    struct Scene {
        engine::GameObject& top;
        engine::GameObject& parent;
        engine::GameObject& child;
        engine::GameObject& other;
    };
    using Step = std::function<void(Scene&)>;
    const struct {
        const char* name;
        Step change;
    } cases[] = {
        {"the child moves", [](Scene& s) { s.child.transform().setLocalPosition({0.5f, -1.25f, 3}); }},
        {"the child is placed in the world", [](Scene& s) { s.child.transform().setPosition({4, -3, 0.25f}); }},
        {"the child turns and is scaled",
         [](Scene& s) {
             // Turning and scaling the child leaves its own position alone, since they act on what
             // lies below it. The expected position is the same as before, and the kept one must
             // not be disturbed.
             s.child.transform().setLocalRotation(glm::angleAxis(0.9f, glm::vec3(1, 0, 0)));
             s.child.transform().setLocalScale({2, 2, 2});
         }},
        {"the parent moves", [](Scene& s) { s.parent.transform().setLocalPosition({-2, 0.75f, 1}); }},
        {"the parent turns",
         [](Scene& s) { s.parent.transform().setLocalRotation(glm::angleAxis(-1.1f, glm::vec3(0, 0, 1))); }},
        {"the parent is scaled", [](Scene& s) { s.parent.transform().setLocalScale({1.5f, -0.5f, 2}); }},
        {"the object above the parent moves", [](Scene& s) { s.top.transform().setLocalPosition({7, 1, -3}); }},
        {"the child goes under another parent", [](Scene& s) { s.child.setParent(&s.other, false); }},
        {"the child leaves its parent", [](Scene& s) { s.child.setParent(nullptr, false); }},
        {"the child, at the root, moves",
         [](Scene& s) {
             // The read after the child is detached stores a position for an object without a
             // parent. The move that follows must replace that one, which comes straight from the
             // local position and not from a matrix product.
             s.child.setParent(nullptr, false);
             s.child.transform().world();
             s.child.transform().setLocalPosition({-6, 2, 0.125f});
         }},
    };
    // Rebuilds the position from the parent's matrix and the child's local position, without using
    // the child's own world values. The fourth component is 1 so that the parent's translation
    // counts.
    const auto expected = [](const engine::GameObject& object) {
        const glm::vec3 local = object.transform().localPosition();
        const engine::GameObject* parent = object.parent();
        return parent ? glm::vec3(parent->transform().world().matrix * glm::vec4(local, 1.0f)) : local;
    };
    // Here sizeof applied to a reference gives the size of the vector itself, not of a pointer.
    // The three floats are compared as bytes, so 0 and -0 are different.
    const auto same = [](const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestEngine t;
        engine::Engine& e = t.engine();
        engine::GameObject& top = e.createObject("top");
        engine::GameObject& parent = e.createObject("parent", &top);
        engine::GameObject& child = e.createObject("child", &parent);
        engine::GameObject& other = e.createObject("other");
        Scene scene{top, parent, child, other};
        top.transform().setLocalRotation(glm::angleAxis(0.4f, glm::vec3(0, 1, 0)));
        parent.transform().setLocalPosition({1, 2, 3});
        parent.transform().setLocalRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, -3))));
        child.transform().setLocalPosition({-2, 0.5f, 1});
        other.transform().setLocalPosition({3.1f, -7.3f, 0.9f});
        // Uneven factors and fractions that have no exact float form make the products round.
        // Working the sums in another order would then tend to show in the last bits.
        other.transform().setLocalScale({1.7f, 0.3f, 2.9f});
        child.transform().world();  // kept from here
        EXPECT_TRUE(same(child.transform().position(), expected(child)));

        test.change(scene);
        // The position is checked twice after the change. The first time it is asked for before
        // the child's world values, and the second time after they have been recomputed, and both
        // routes must give the same bits.
        EXPECT_TRUE(same(child.transform().position(), expected(child)));
        child.transform().world();
        EXPECT_TRUE(same(child.transform().position(), expected(child)));
    }
}

// A change to a transform walks its children only when one has been computed since they were last marked:
// however children come and go (another parent, no parent, destroyed, back again) and are read between
// changes, a change of the parent still moves those it has.
TEST(Transform, AParentMovesTheChildrenItHasHoweverTheyCameAndWent) {
    // The engine is part of the scene because one of the steps has to run a frame for a destroyed
    // object to be removed.
    struct Scene {
        engine::Engine& engine;
        engine::GameObject& parent;
        engine::GameObject& child;
        engine::GameObject& other;
    };
    using Step = std::function<void(Scene&)>;
    const struct {
        const char* name;
        Step change;
    } cases[] = {
        {"the child leaves and comes back",
         [](Scene& s) {
             s.child.setParent(nullptr, false);
             s.child.setParent(&s.parent, false);
         }},
        {"the child goes under another parent and comes back",
         [](Scene& s) {
             s.child.setParent(&s.other, false);
             s.child.setParent(&s.parent, false);
         }},
        {"another child comes and leaves",
         [](Scene& s) {
             // The newcomer has not had its world values read. Its arrival and departure must not
             // make the parent forget that its other child has kept values which need marking.
             s.other.setParent(&s.parent, false);
             s.other.setParent(nullptr, false);
         }},
        {"a child is given the parent it has again", [](Scene& s) { s.child.setParent(&s.parent, false); }},
        {"another child is destroyed",
         [](Scene& s) {
             s.other.setParent(&s.parent, false);
             s.other.destroy();
             // Destruction is carried out by the frame and not by the call to destroy, so without
             // this tick the other object would still be among the children when the parent moves.
             s.engine.tick(engine::Engine::kHeadlessStep);
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestEngine t;
        engine::Engine& e = t.engine();
        engine::GameObject& parent = e.createObject("parent");
        engine::GameObject& child = e.createObject("child", &parent);
        engine::GameObject& other = e.createObject("other");
        child.transform().setLocalPosition({1, 0, 0});
        // Its world values computed and kept, as a collider or a renderer reads them.
        const auto kept = [&child] { return glm::vec3(child.transform().world().matrix[3]); };
        kept();
        Scene scene{e, parent, child, other};
        test.change(scene);
        // The parent and the other object both stand at the origin, so none of the changes should
        // move the child. This read also stores values again, ready for the parent's first move.
        ExpectNear(kept(), {1, 0, 0});

        parent.transform().setLocalPosition({0, 5, 0});
        ExpectNear(kept(), {1, 5, 0});
        // The read just before matters as much as the turn: it computes the child again after the
        // parent's move, so this second change has to walk to it once more. The offset (1, 0, 0)
        // turns to (0, 0, -1), with the height of 5 added.
        parent.transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
        ExpectNear(kept(), {0, 5, -1});
        ExpectNear(child.transform().position(), {0, 5, -1});
    }
}

// World values, of a parent and under it, have the bits of glm's products, whatever the order the engine
// works their parts in: the matrix, the rotation, a point read or set.
TEST(Transform, WorldValuesUnderAParentHaveTheBitsOfGlmsProducts) {
    const struct {
        const char* name;
        glm::quat rotation;
        glm::vec3 scale;
    } cases[] = {
        {"turned", glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, -3))), glm::vec3(1.0f)},
        {"turned and scaled unevenly", glm::angleAxis(-2.3f, glm::normalize(glm::vec3(-0.4f, 1, 0.2f))),
         {1.7f, -0.3f, 2.9f}},
    };
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // Scales each column of the rotation matrix by its own axis factor and puts the position in
    // the fourth column, which is scale first, then rotation, then translation. For the parent,
    // which has nothing above it, this is the world matrix itself.
    const auto matrixOf = [](const engine::Transform& transform) {
        const glm::mat3 turned = glm::mat3_cast(transform.localRotation());
        glm::mat4 matrix(1.0f);
        for (int axis = 0; axis < 3; ++axis)
            matrix[axis] = glm::vec4(turned[axis] * transform.localScale()[axis], 0.0f);
        matrix[3] = glm::vec4(transform.localPosition(), 1.0f);
        return matrix;
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TestEngine t;
        engine::Engine& e = t.engine();
        engine::GameObject& parent = e.createObject("parent");
        engine::GameObject& child = e.createObject("child", &parent);
        engine::Transform& above = parent.transform();
        engine::Transform& below = child.transform();
        above.setLocalPosition({3.1f, -7.3f, 0.9f});
        above.setLocalRotation(test.rotation);
        above.setLocalScale(test.scale);
        uint32_t seed = 12345;
        // A fixed seed gives the same numbers on each run. The unsigned product wraps around, the
        // shift leaves 24 bits, which a float holds exactly, and the scaling maps them from -10 up
        // to just under 10: a shifted value of 8388608 is half of the range and gives 0.
        const auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / 16777216.0f * 20.0f - 10.0f;
        };
        for (int i = 0; i < 20; ++i) {
            // The parent turns on each round: nothing kept from its last rotation may be read.
            above.setLocalRotation(above.localRotation() * glm::angleAxis(0.3f, glm::vec3(0, 0, 1)));
            // The order in which the three arguments are evaluated is not fixed by the language,
            // so compilers may assign the draws differently. This does no harm, as the expected
            // values are built from the same stored vector.
            const glm::vec3 local(next(), next(), next());
            const glm::quat turn = glm::normalize(glm::quat(next(), next(), next(), next()));
            const glm::vec3 scale(next(), next(), next());
            below.setLocalPosition(local);
            below.setLocalRotation(turn);
            below.setLocalScale(scale);
            EXPECT_TRUE(same(above.world().matrix, matrixOf(above)));
            EXPECT_TRUE(same(below.world().matrix, above.world().matrix * matrixOf(below)));
            EXPECT_TRUE(same(below.world().rotation, above.world().rotation * turn));
            EXPECT_TRUE(same(below.rotation(), above.world().rotation * turn));
            EXPECT_TRUE(same(below.position(), glm::vec3(above.world().matrix * glm::vec4(local, 1.0f))));

            const glm::vec3 world(next(), next(), next());
            below.setPosition(world);
            // The local position set from a world position must be exactly the inverse matrix
            // times the point. It replaces the random local position, which is why the checks that
            // use that one come before.
            EXPECT_TRUE(same(below.localPosition(), glm::vec3(above.worldToLocal() * glm::vec4(world, 1.0f))));
            below.setRotation(turn);
            // The parent's rotation is undone on the left: multiplying the result by the parent's
            // rotation from the left leads back to the turn that was asked for, apart from
            // rounding.
            EXPECT_TRUE(same(below.localRotation(), glm::inverse(above.world().rotation) * turn));
        }
    }
}

// Each of a transform's two watchers learns of the first change after its world values were read, by
// anyone, in its own room and under its own number; the physics is not told of its own moves.
TEST(Transform, BothWatchersAreToldOfTheFirstChangeAfterARead) {
    using engine::Transform;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the cases capture nothing and get both
        // transforms as arguments.
        void (*change)(Transform& parent, Transform& child);
        std::vector<uint32_t> physicsNoted;
        std::vector<uint32_t> otherNoted;
    };
    const Case cases[] = {
        {"it moves twice",
         [](Transform&, Transform& child) {
             child.setLocalPosition({1, 0, 0});
             child.setLocalPosition({2, 0, 0});
         },
         {7},
         {9}},
        {"it turns",
         [](Transform&, Transform& child) {
             child.setLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
         },
         {7},
         {9}},
        {"its parent is scaled",
         [](Transform& parent, Transform&) {
             parent.setLocalScale({2, 2, 2});
         },
         {7},
         {9}},
        {"it moves, is read and moves again",
         [](Transform&, Transform& child) {
             child.setLocalPosition({1, 0, 0});
             child.world();
             child.setLocalPosition({2, 0, 0});
         },
         {7, 7},
         {9, 9}},
        {"the physics moves it",
         [](Transform&, Transform& child) {
             // The watcher registered for physics gets no note here, while the other one does.
             child.setPositionSeen({1, 2, 3});
         },
         {},
         {9}},
        {"it is put where it is",
         [](Transform&, Transform& child) {
             // The child was created at the origin, so this sets the value it already has. That
             // does not count as a change, and neither watcher may be told.
             child.setLocalPosition({0, 0, 0});
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        engine::GameObject& parent = t.engine().createObject("parent");
        Transform& child = t.engine().createObject("child", &parent).transform();
        uint32_t physicsRoom[4], otherRoom[4];
        // A room is described by the place for the next note and the end of the space. The arrays
        // start out uninitialised, so only the entries before next may be read, as the checks
        // below do.
        Transform::Changes physics{physicsRoom, physicsRoom + 4}, other{otherRoom, otherRoom + 4};
        const uint8_t physicsWatcher = Transform::takeWatcher(physics);
        const uint8_t otherWatcher = Transform::takeWatcher(other);
        ASSERT_NE(physicsWatcher, 0);
        ASSERT_NE(otherWatcher, 0);
        // The last argument is the number that will be written into the room. The two differ, so a
        // note that reached the wrong room would be recognised.
        child.watch(Transform::kPhysicsWatch, physicsWatcher, 7);
        child.watch(Transform::kOtherWatch, otherWatcher, 9);
        // Reading arms the watchers: a note is made for the first change after a read, and further
        // changes are silent until the next one. That is why two moves in a row give {7}, and a
        // read between them gives {7, 7}.
        child.world();
        c.change(parent.transform(), child);
        EXPECT_EQ(std::vector<uint32_t>(physicsRoom, physics.next), c.physicsNoted);
        EXPECT_EQ(std::vector<uint32_t>(otherRoom, other.next), c.otherNoted);
        // Watchers are taken from the class and not from the engine, and the rooms they point to
        // end with this round. Releasing them keeps later changes from being written to memory
        // that is no longer there.
        Transform::releaseWatcher(physicsWatcher);
        Transform::releaseWatcher(otherWatcher);
    }
}

// A full room and a watcher gone are not written to.
TEST(Transform, AChangeIsNotNotedInAFullRoomNorForAWatcherGone) {
    using engine::Transform;
    TestEngine t;
    Transform& moved = t.engine().createObject("moved").transform();
    uint32_t room[2] = {0, 0};
    // The end is set one entry short of the array. The second element lies outside the room but
    // inside the array, so a write past the end shows as a value other than 0.
    Transform::Changes full{room, room + 1};
    uint32_t goneRoom[1] = {0};
    Transform::Changes gone{goneRoom, goneRoom + 1};
    const uint8_t fullWatcher = Transform::takeWatcher(full);
    const uint8_t goneWatcher = Transform::takeWatcher(gone);
    moved.watch(Transform::kPhysicsWatch, fullWatcher, 3);
    moved.watch(Transform::kOtherWatch, goneWatcher, 5);
    // The transform still carries the released number, since nothing unregisters it there. The
    // change has to find out that no room stands behind that number any more.
    Transform::releaseWatcher(goneWatcher);
    // Each round reads first and then moves to a new place, so both would cause a note. The first
    // fills the single entry with 3, and the second must be dropped without moving next beyond the
    // end.
    for (float x : {1.0f, 2.0f}) {
        moved.world();
        moved.setLocalPosition({x, 0, 0});
    }
    EXPECT_EQ(room[0], 3u);
    EXPECT_EQ(room[1], 0u);
    EXPECT_EQ(full.next, room + 1);
    EXPECT_EQ(gone.next, goneRoom);
    EXPECT_EQ(goneRoom[0], 0u);
    Transform::releaseWatcher(fullWatcher);
}

}  // namespace
