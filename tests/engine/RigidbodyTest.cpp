// How the physics stage moves bodies: velocity, gathered forces, turning and frozen axes.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsScene.h"
#include "support/TestEngine.h"

namespace {

using engine::Engine;
using engine::RigidbodyConstraints;
using engine_tests::expectNear;

class RigidbodyTest : public ::testing::Test {
protected:
    engine::Rigidbody& addBody(const glm::vec3& at = {}) {
        auto& object = game.createObject("Body");
        object.transform().setLocalPosition(at);
        return object.addComponent<engine::Rigidbody>();
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) game.tick(Engine::kFixedStep);
    }

    testing_support::TestEngine test;
    Engine& game = test.engine();
};

TEST_F(RigidbodyTest, VelocityAndForcesMoveTheBodyEachFixedStep) {
    struct Case {
        const char* name;
        glm::vec3 velocity;
        glm::vec3 force;  // added once, before the first step
        float mass;
        RigidbodyConstraints constraints;
        glm::vec3 velocityAfter;  // after 10 steps (0.2 s)
        glm::vec3 positionAfter;
    };
    const Case cases[] = {
        {"steady velocity, no gravity",
         {1, -2, 3},
         {},
         1,
         RigidbodyConstraints::None,
         {1, -2, 3},
         {0.2f, -0.4f, 0.6f}},
        // 10 N on 2 kg for one step of 0.02 s: 0.1 units a second, gone after that step.
        {"a force lasts one step",
         {},
         {10, 0, 0},
         2,
         RigidbodyConstraints::None,
         {0.1f, 0, 0},
         {0.02f, 0, 0}},
        {"a frozen axis keeps its place",
         {1, 1, 1},
         {0, 50, 0},
         1,
         RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ,
         {1, 0, 0},
         {0.2f, 0, 0}},
        {"frozen position", {4, 4, 4}, {}, 1, RigidbodyConstraints::FreezePosition, {}, {}},
        {"frozen rotation still moves",
         {0, 0, 5},
         {},
         1,
         RigidbodyConstraints::FreezeRotation,
         {0, 0, 5},
         {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& body = addBody();
        body.velocity = c.velocity;
        body.mass = c.mass;
        body.constraints = c.constraints;
        body.addForce(c.force);
        steps(10);
        expectNear(body.velocity, c.velocityAfter);
        expectNear(body.gameObject().transform().position(), c.positionAfter);
        EXPECT_EQ(body.force(), glm::vec3(0.0f));
        body.gameObject().destroy();
    }
}

TEST_F(RigidbodyTest, ForcesAddUpWithinAStep) {
    class Thruster : public engine::Component {
    public:
        void fixedUpdate(float) override {
            auto* body = gameObject().getComponent<engine::Rigidbody>();
            body->addForce({0, 3, 0});
            body->addForce({0, 1, 0});
        }
    };
    auto& body = addBody();
    body.gameObject().addComponent<Thruster>();
    steps(1);  // the thruster starts in this frame and pushes before the step
    expectNear(body.velocity, {0, 4 * 0.02f, 0});
    steps(49);
    expectNear(body.velocity, {0, 4.0f, 0}, 1e-3f);  // 4 N on 1 kg for 1 s
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheBodyAboutWorldAxesUnlessFrozen) {
    auto& body = addBody();
    body.angularVelocity = {0, glm::radians(90.0f), 0};  // a quarter turn a second
    steps(50);
    expectNear(body.gameObject().transform().forward(), {1, 0, 0}, 1e-3f);

    auto& locked = addBody();
    locked.angularVelocity = {glm::radians(90.0f), glm::radians(90.0f), 0};
    locked.constraints = RigidbodyConstraints::FreezeRotationX;
    steps(50);
    expectNear(locked.angularVelocity, {0, glm::radians(90.0f), 0});
    expectNear(locked.gameObject().transform().forward(), {1, 0, 0}, 1e-3f);
}

TEST_F(RigidbodyTest, AHiddenBodyStaysPutAndACopyStartsAtRest) {
    auto& hidden = addBody();
    hidden.velocity = {1, 0, 0};
    hidden.gameObject().setActive(false);
    steps(5);
    expectNear(hidden.gameObject().transform().position(), {0, 0, 0});

    auto& copy = game.instantiate(hidden.gameObject());
    copy.setActive(true);
    auto* copied = copy.getComponent<engine::Rigidbody>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->velocity, glm::vec3(0.0f));  // a copy starts at rest
    copied->velocity = {0, 0, 2};
    steps(5);
    expectNear(copy.transform().position(), {0, 0, 0.2f});
}

// A body moves while it is enabled on an object shown in the hierarchy, and again once that holds again.
TEST_F(RigidbodyTest, ABodyStopsWhileHiddenOrDisabledAndGoesOnAfter) {
    struct Case {
        const char* name;
        void (*set)(engine::Rigidbody& body, bool on);
    };
    const Case cases[] = {
        {"hidden", [](engine::Rigidbody& body, bool on) { body.gameObject().setActive(on); }},
        {"parent hidden", [](engine::Rigidbody& body, bool on) { body.gameObject().parent()->setActive(on); }},
        {"disabled", [](engine::Rigidbody& body, bool on) { body.setEnabled(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& holder = game.createObject("Holder");
        auto& body = addBody();
        body.gameObject().setParent(&holder, false);
        body.velocity = {1, 0, 0};
        const auto x = [&] { return body.gameObject().transform().position().x; };
        steps(5);
        EXPECT_NEAR(x(), 0.1f, 1e-5f);
        c.set(body, false);
        steps(5);
        EXPECT_NEAR(x(), 0.1f, 1e-5f);
        c.set(body, true);
        steps(5);
        EXPECT_NEAR(x(), 0.2f, 1e-5f);
        holder.destroy();
        steps(1);
    }
}

// A collider moves with the body on its object, else on its nearest parent with one; which that is follows
// bodies joining and objects changing parent, also once the answer has been asked for.
TEST_F(RigidbodyTest, AColliderMovesWithTheNearestBodyAboveItAsParentsAndBodiesChange) {
    auto& carrier = addBody();
    auto& other = addBody();
    auto& holder = game.createObject("Holder");
    auto& ball = engine_tests::addBall(game, "Ball", {}, 1.0f);
    auto& part = engine_tests::addBall(game, "Part", {}, 1.0f);
    part.gameObject().setParent(&ball.gameObject(), false);
    EXPECT_EQ(ball.attachedRigidbody(), nullptr);
    EXPECT_EQ(part.attachedRigidbody(), nullptr);

    ball.gameObject().setParent(&holder, false);
    holder.setParent(&carrier.gameObject(), false);
    EXPECT_EQ(part.attachedRigidbody(), &carrier);  // two parents up
    auto& own = ball.gameObject().addComponent<engine::Rigidbody>();
    EXPECT_EQ(ball.attachedRigidbody(), &own);
    EXPECT_EQ(part.attachedRigidbody(), &own);  // a nearer body joined
    holder.setParent(&other.gameObject(), false);
    EXPECT_EQ(ball.attachedRigidbody(), &own);  // its own body, whoever carries it
    part.gameObject().setParent(&holder, false);
    EXPECT_EQ(part.attachedRigidbody(), &other);
    part.gameObject().setParent(nullptr, false);
    EXPECT_EQ(part.attachedRigidbody(), nullptr);
    steps(1);  // the step looks the bodies up as well
    part.gameObject().setParent(&carrier.gameObject(), false);
    EXPECT_EQ(part.attachedRigidbody(), &carrier);
}

}  // namespace
