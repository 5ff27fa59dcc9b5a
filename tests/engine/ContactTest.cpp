// Contacts between colliders in the physics stage: who hears them, once per pair, and how bodies stop.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Collision.h"
#include "support/TestEngine.h"

namespace {

using engine::Engine;
using engine_tests::addBall;
using engine_tests::addBox;
using engine_tests::expectNear;
using Journal = std::vector<std::string>;

// Notes each contact its object hears as "<label> <hook> <other object> @<frame>".
class ContactLog : public engine::Component {
public:
    ContactLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    std::optional<engine::Collision> lastEnter;

    void onCollisionEnter(const engine::Collision& collision) override {
        note("collision enter", *collision.gameObject);
        lastEnter = collision;
    }
    void onCollisionExit(const engine::Collision& collision) override {
        EXPECT_TRUE(collision.contacts.empty());
        note("collision exit", *collision.gameObject);
    }
    void onTriggerEnter(engine::Collider& other) override { note("trigger enter", other.gameObject()); }
    void onTriggerExit(engine::Collider& other) override { note("trigger exit", other.gameObject()); }

private:
    void note(const std::string& what, const engine::GameObject& other) {
        journal_.push_back(label_ + " " + what + " " + other.name() + " @" +
                           std::to_string(engine().frameCount()));
    }

    Journal& journal_;
    std::string label_;
};

// Every frame is one physics step.
class ContactTest : public ::testing::Test {
protected:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game.tick(Engine::kFixedStep);
    }
    engine::Rigidbody& addBody(engine::Collider& collider, const glm::vec3& velocity) {
        auto& body = collider.gameObject().addComponent<engine::Rigidbody>();
        body.velocity = velocity;
        return body;
    }
    ContactLog& listen(engine::GameObject& object) {
        return object.addComponent<ContactLog>(journal, object.name());
    }
    glm::vec3 position(const char* name) { return game.find(name)->transform().position(); }

    testing_support::TestEngine test;
    Engine& game = test.engine();
    Journal journal;
};

TEST_F(ContactTest, EveryoneInvolvedHearsAPairOnceWhenItMeetsAndOnceWhenItParts) {
    // A missile (body on the parent, ball on its child "Hull") flies at 10 units a second into a wall.
    auto& wall = addBox(game, "Wall", {0, 0, 2}, {4, 4, 0.2f}).gameObject();
    auto& missile = game.createObject("Missile");
    auto& hull = addBall(game, "Hull", {0, 0, 0}, 0.5f).gameObject();
    hull.setParent(&missile, false);
    auto& body = missile.addComponent<engine::Rigidbody>();
    body.velocity = {0, 0, 10};
    auto& wallLog = listen(wall);
    auto& hullLog = listen(hull);
    listen(missile);

    // 0.2 a step: the ball's front reaches the wall's face (z 1.9) in step 7.
    step(6);
    EXPECT_TRUE(journal.empty());
    step(1);
    const Journal met = {"Wall collision enter Hull @7", "Hull collision enter Wall @7",
                         "Missile collision enter Wall @7"};
    EXPECT_EQ(journal, met);
    // The wall stops it, and it rests there: no second enter.
    step(20);
    EXPECT_EQ(journal, met);
    EXPECT_NEAR(position("Missile").z, 1.4f, 1e-3f);
    expectNear(body.velocity, {0, 0, 0});

    ASSERT_TRUE(hullLog.lastEnter.has_value());
    const engine::Collision& toHull = *hullLog.lastEnter;
    EXPECT_EQ(toHull.gameObject, &wall);
    EXPECT_EQ(toHull.rigidbody, nullptr);
    ASSERT_EQ(toHull.contacts.size(), 1u);
    expectNear(toHull.contacts[0].point, {0, 0, 1.9f}, 1e-3f);
    expectNear(toHull.contacts[0].normal, {0, 0, -1});  // from the wall toward the hull
    EXPECT_LE(toHull.contacts[0].separation, 0.0f);
    ASSERT_TRUE(wallLog.lastEnter.has_value());
    EXPECT_EQ(wallLog.lastEnter->rigidbody, &body);
    expectNear(wallLog.lastEnter->contacts[0].normal, {0, 0, 1});

    body.velocity = {0, 0, -10};
    journal.clear();
    step(1);
    EXPECT_EQ(journal, (Journal{"Wall collision exit Hull @28", "Hull collision exit Wall @28",
                                "Missile collision exit Wall @28"}));
    step(5);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(ContactTest, ATriggerNotesWhoPassesAndCanTurnSolidAtRunTime) {
    auto& gate = addBall(game, "Gate", {0, 0, 3}, 1.0f);
    gate.isTrigger = true;
    auto& shot = addBall(game, "Shot", {0, 0, 0}, 0.25f);
    auto& body = addBody(shot, {0, 0, 10});
    listen(gate.gameObject());
    listen(shot.gameObject());

    // In from z 1.75 (step 9), out past z 4.25 (step 22); the shot flies on through.
    step(30);
    EXPECT_EQ(journal, (Journal{"Gate trigger enter Shot @9", "Shot trigger enter Gate @9",
                                "Gate trigger exit Shot @22", "Shot trigger exit Gate @22"}));
    EXPECT_NEAR(position("Shot").z, 6.0f, 1e-3f);

    journal.clear();
    gate.isTrigger = false;
    body.velocity = {0, 0, -10};
    step(10);
    // Back at 0.2 a step from z 6: it touches in step 39 and is pushed back out to the surface.
    EXPECT_EQ(journal, (Journal{"Gate collision enter Shot @39", "Shot collision enter Gate @39"}));
    EXPECT_NEAR(position("Shot").z, 4.25f, 1e-3f);
}

// Overrides one contact hook, the others are the base class's.
class OneHookLog : public engine::Component {
public:
    OneHookLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

protected:
    void note(const engine::GameObject& other) { journal_.push_back(label_ + " " + other.name()); }

private:
    Journal& journal_;
    std::string label_;
};
struct CollisionEnterLog : OneHookLog {
    using OneHookLog::OneHookLog;
    void onCollisionEnter(const engine::Collision& collision) override { note(*collision.gameObject); }
};
struct CollisionExitLog : OneHookLog {
    using OneHookLog::OneHookLog;
    void onCollisionExit(const engine::Collision& collision) override { note(*collision.gameObject); }
};
struct TriggerEnterLog : OneHookLog {
    using OneHookLog::OneHookLog;
    void onTriggerEnter(engine::Collider& other) override { note(other.gameObject()); }
};
struct TriggerExitLog : OneHookLog {
    using OneHookLog::OneHookLog;
    void onTriggerExit(engine::Collider& other) override { note(other.gameObject()); }
};
struct InheritedExitLog : CollisionExitLog {
    using CollisionExitLog::CollisionExitLog;
};

// Each contact reaches the components that override its hook, also through a base class or added after the
// object's first contact, on objects whose other components hear none.
TEST_F(ContactTest, EachContactHookReachesTheComponentsThatOverrideIt) {
    auto& gate = addBall(game, "Gate", {0, 0, 3}, 1.0f);
    gate.isTrigger = true;
    addBox(game, "Wall", {0, 0, 8}, {4, 4, 0.2f});
    auto& shot = addBall(game, "Shot", {0, 0, 0}, 0.25f);
    auto& body = addBody(shot, {0, 0, 10});
    engine::GameObject& object = shot.gameObject();
    object.addComponent<TriggerExitLog>(journal, "trigger exit");
    object.addComponent<CollisionExitLog>(journal, "collision exit");
    object.addComponent<CollisionEnterLog>(journal, "collision enter");
    object.addComponent<TriggerEnterLog>(journal, "trigger enter");

    // Through the gate (steps 9 to 22), onto the wall's face at z 7.9 (step 39), then back off it.
    step(10);
    object.addComponent<InheritedExitLog>(journal, "inherited exit");
    step(30);
    body.velocity = {0, 0, -10};
    step(1);
    EXPECT_EQ(journal, (Journal{"trigger enter Gate", "trigger exit Gate", "collision enter Wall",
                                "collision exit Wall", "inherited exit Wall"}));
}

// A pair is heard once when it begins and once when it parts, whether its colliders touch nothing else,
// one other or several; turning a touching pair from trigger to solid parts one pair and begins another.
TEST_F(ContactTest, APairGoesOnUntilItPartsWhateverElseItsCollidersTouch) {
    addBall(game, "Hub", {0, 0, 0}, 1.0f);
    std::vector<engine::SphereCollider*> balls;
    // A touches the hub alone; B and C touch the hub and each other.
    for (const auto& [name, at] : {std::pair{"A", glm::vec3(1.2f, 0, 0)}, std::pair{"B", glm::vec3(-1.2f, 0, 0)},
                                   std::pair{"C", glm::vec3(-1.2f, 0.8f, 0)}}) {
        auto& ball = addBall(game, name, at, 0.5f);
        ball.isTrigger = true;
        addBody(ball, {});
        balls.push_back(&ball);
    }
    for (const char* name : {"Hub", "A", "B", "C"}) listen(*game.find(name));

    step(6);
    EXPECT_EQ(journal, (Journal{"Hub trigger enter A @1", "A trigger enter Hub @1", "Hub trigger enter B @1",
                                "B trigger enter Hub @1", "Hub trigger enter C @1", "C trigger enter Hub @1",
                                "B trigger enter C @1", "C trigger enter B @1"}));

    journal.clear();
    balls[0]->isTrigger = false;  // pushed out to the hub's surface, where it rests
    step(6);
    EXPECT_EQ(journal, (Journal{"Hub collision enter A @7", "A collision enter Hub @7", "Hub trigger exit A @7",
                                "A trigger exit Hub @7"}));
    EXPECT_NEAR(position("A").x, 1.5f, 1e-3f);

    // D joins touching A, which touches the hub alone.
    journal.clear();
    auto& d = addBall(game, "D", {2.3f, 0, 0}, 0.5f);
    d.isTrigger = true;
    addBody(d, {});
    listen(d.gameObject());
    step(6);
    EXPECT_EQ(journal, (Journal{"A trigger enter D @13", "D trigger enter A @13"}));

    // C leaves the hub and B; B goes on touching the hub.
    journal.clear();
    game.find("C")->transform().setLocalPosition({0, 10, 0});
    step(6);
    EXPECT_EQ(journal, (Journal{"Hub trigger exit C @19", "C trigger exit Hub @19", "B trigger exit C @19",
                                "C trigger exit B @19"}));
}

TEST_F(ContactTest, OnlyCollidersTakingPartAndABodyBetweenThemMeet) {
    auto& rock = addBall(game, "Rock", {0, 0, 0}, 1.0f);
    auto& boulder = addBall(game, "Boulder", {0, 0, 1}, 1.0f);  // two fixed colliders overlap: nothing
    auto& ship = addBall(game, "Ship", {3, 0, 0}, 0.5f);
    addBody(ship, {});
    // A second collider of the ship's own body, overlapping the first.
    auto& wing = addBox(game, "Wing", {0, 0, 0}, glm::vec3(0.2f)).gameObject();
    wing.setParent(&ship.gameObject(), false);
    wing.transform().setLocalPosition({0.5f, 0, 0});
    listen(rock.gameObject());
    listen(boulder.gameObject());
    auto& shipLog = listen(ship.gameObject());
    step(3);
    EXPECT_TRUE(journal.empty());

    // The ship moved onto the rock: they meet, and the ship is pushed out to touch it. Hidden, the rock
    // leaves without an exit.
    ship.gameObject().transform().setLocalPosition({1.2f, 0, 0});
    step(1);
    EXPECT_EQ(journal, (Journal{"Rock collision enter Ship @4", "Ship collision enter Rock @4"}));
    journal.clear();
    rock.gameObject().setActive(false);
    step(3);
    EXPECT_TRUE(journal.empty());
    // Back again it is a new meeting; a disabled listener hears nothing.
    shipLog.setEnabled(false);
    rock.gameObject().setActive(true);
    step(1);
    EXPECT_EQ(journal, (Journal{"Rock collision enter Ship @8"}));
    // A disabled collider parts silently as well.
    journal.clear();
    ship.setEnabled(false);
    step(2);
    EXPECT_TRUE(journal.empty());
}

// A collider whose body has been seen in a step follows that body's state in later steps: while the body is
// disabled the collider is fixed (it meets only bodies, and stays put), and enabled again it moves and meets.
TEST_F(ContactTest, AColliderIsFixedWhileItsOwnBodyIsDisabled) {
    auto& rock = addBall(game, "Rock", {0, 0, 0}, 1.0f);
    auto& ship = addBall(game, "Ship", {5, 0, 0}, 1.0f);
    auto& body = addBody(ship, {});
    listen(rock.gameObject());
    step(1);
    body.setEnabled(false);
    body.velocity = {-1, 0, 0};
    ship.gameObject().transform().setLocalPosition({1.5f, 0, 0});  // into the rock
    step(2);
    EXPECT_TRUE(journal.empty());
    expectNear(position("Ship"), {1.5f, 0, 0});

    body.setEnabled(true);
    body.velocity = {};
    step(1);
    EXPECT_EQ(journal, (Journal{"Rock collision enter Ship @4"}));
    expectNear(position("Ship"), {2.0f, 0, 0});  // pushed out to touch it
}

// A collider let go while it touches, and one made next at the same place, in the memory the first had (a
// component's block is kept for the next one of its type): the new one is a new meeting, not the old one
// going on, and the one let go parts without a word.
TEST(ContactLetGo, AColliderMadeInThePlaceOfOneLetGoMeetsAfresh) {
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        testing_support::TestEngine fresh;
        Engine& world = fresh.engine();
        Journal log;
        auto& gate = addBall(world, "Gate", {0, 0, 0}, 1.0f);
        gate.isTrigger = trigger;
        gate.gameObject().addComponent<ContactLog>(log, "Gate");
        const auto addShot = [&](const char* name) -> engine::GameObject& {
            auto& shot = addBall(world, name, {0.5f, 0, 0}, 0.25f);
            shot.isTrigger = trigger;
            shot.gameObject().addComponent<engine::Rigidbody>();
            return shot.gameObject();
        };
        const std::string met = trigger ? "Gate trigger enter " : "Gate collision enter ";

        engine::GameObject& first = addShot("First");
        [[maybe_unused]] const engine::Collider* firstBall = first.getComponent<engine::SphereCollider>();
        first.destroy();
        world.tick(Engine::kFixedStep);
        [[maybe_unused]] const engine::Collider* secondBall =
            addShot("Second").getComponent<engine::SphereCollider>();
#if !defined(ENGINE_ADDRESS_SANITIZER)
        EXPECT_EQ(secondBall, firstBall);  // the case this is about
#endif
        world.tick(Engine::kFixedStep);
        world.tick(Engine::kFixedStep);
        EXPECT_EQ(log, (Journal{met + "First @1", met + "Second @2"}));
    }
}

// The engine's promise against tunnelling: a body's move in a step is swept with a ball of its
// thinnest collider's size, so a collider that lies across that path is met however thin it is and
// however far the step goes. A solid one stops the body where it first touches; a trigger is noted and
// the body flies on.
TEST(ContactSweep, AFastBodyMeetsAThinColliderInsteadOfPassingIt) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        testing_support::TestEngine fresh;
        Engine& world = fresh.engine();
        Journal log;
        // A sheet 1 cm thick at z 5; the shot moves 10 units a step.
        auto& sheet = addBox(world, "Sheet", {0, 0, 5}, {2, 2, 0.01f});
        sheet.isTrigger = trigger;
        sheet.gameObject().addComponent<ContactLog>(log, "Sheet");
        auto& shot = addBall(world, "Shot", {0, 0, 0}, 0.1f);
        auto& body = shot.gameObject().addComponent<engine::Rigidbody>();
        body.velocity = {0, 0, 500};

        world.tick(Engine::kFixedStep);
        const float z = shot.gameObject().transform().position().z;
        if (trigger) {
            EXPECT_EQ(log, (Journal{"Sheet trigger enter Shot @1"}));
            EXPECT_NEAR(z, 10.0f, 1e-3f);
            world.tick(Engine::kFixedStep);
            EXPECT_EQ(log, (Journal{"Sheet trigger enter Shot @1", "Sheet trigger exit Shot @2"}));
        } else {
            EXPECT_EQ(log, (Journal{"Sheet collision enter Shot @1"}));
            EXPECT_NEAR(z, 5.0f - 0.005f - 0.1f, 1e-3f);
            EXPECT_NEAR(body.velocity.z, 0.0f, 1e-3f);
        }
    }
}

// A body that game code moved since the last step is where it now is for every sweep of the step, also
// before its own move, whichever layer of its the swept body meets.
TEST(ContactSweep, AFastBodyMeetsABodyMovedIntoItsPathBetweenSteps) {
    struct Case {
        const char* name;
        int shotLayer;
        int targetLayer;
        bool trigger;
    };
    const Case cases[] = {
        {"one side's shot, the other side's unit", engine::kLayerPlayer, engine::kLayerPlanet, false},
        {"a shot of a layer that meets every layer", 0, engine::kLayerShield, false},
        {"the other side's trigger", engine::kLayerPlanet, engine::kLayerPlayer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine fresh;
        Engine& world = fresh.engine();
        Journal log;
        // The target's body comes first, so it has made its move (of nothing) before the shot's sweep.
        auto& target = addBall(world, "Target", {50, 0, 5}, 0.5f, c.targetLayer);
        target.isTrigger = c.trigger;
        target.gameObject().addComponent<engine::Rigidbody>();
        target.gameObject().addComponent<ContactLog>(log, "Target");
        auto& shot = addBall(world, "Shot", {0, 0, 0}, 0.1f, c.shotLayer);
        auto& body = shot.gameObject().addComponent<engine::Rigidbody>();
        world.tick(Engine::kFixedStep);
        ASSERT_TRUE(log.empty());

        // Between the steps: the target into the path, and the shot off at 10 units a step.
        target.gameObject().transform().setLocalPosition({0, 0, 5});
        body.velocity = {0, 0, 500};
        world.tick(Engine::kFixedStep);
        EXPECT_EQ(log, (Journal{std::string("Target ") + (c.trigger ? "trigger" : "collision") +
                                " enter Shot @2"}));
        if (!c.trigger) EXPECT_NEAR(shot.gameObject().transform().position().z, 5.0f - 0.5f - 0.1f, 1e-2f);
    }
}

// The same with the target's body after the shot's: the shot's sweep meets the target where it is now,
// before the target's own turn in the step has looked at it.
TEST(ContactSweep, AFastBodyMeetsABodyLaterInTheStepChangedIntoItsPathBetweenSteps) {
    struct Case {
        const char* name;
        glm::vec3 at;  // the target's place before
        glm::vec3 to;  // and after
        float radius;  // after; 0.5 before
    };
    const Case cases[] = {
        {"moved into it", {50, 0, 5}, {0, 0, 5}, 0.5f},
        {"grown into it", {1.5f, 0, 5}, {1.5f, 0, 5}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine fresh;
        Engine& world = fresh.engine();
        Journal log;
        auto& shot = addBall(world, "Shot", {0, 0, 0}, 0.1f, engine::kLayerPlayer);
        auto& body = shot.gameObject().addComponent<engine::Rigidbody>();
        auto& target = addBall(world, "Target", c.at, 0.5f, engine::kLayerPlanet);
        target.gameObject().addComponent<engine::Rigidbody>();
        target.gameObject().addComponent<ContactLog>(log, "Target");
        world.tick(Engine::kFixedStep);
        ASSERT_TRUE(log.empty());

        target.gameObject().transform().setLocalPosition(c.to);
        target.radius = c.radius;
        body.velocity = {0, 0, 500};
        world.tick(Engine::kFixedStep);
        EXPECT_EQ(log, (Journal{"Target collision enter Shot @2"}));
        EXPECT_LT(shot.gameObject().transform().position().z, 5.0f);
    }
}

// A shot whose size changed between steps, and nothing else, sweeps from where it is with its new size.
TEST(ContactSweep, AFastBodyResizedBetweenStepsSweepsFromWhereItIs) {
    testing_support::TestEngine test;
    Engine& world = test.engine();
    Journal log;
    auto& sheet = addBox(world, "Sheet", {20, 0, 5}, {2, 2, 0.01f});
    sheet.gameObject().addComponent<ContactLog>(log, "Sheet");
    auto& shot = addBall(world, "Shot", {20, 0, 0}, 0.1f);
    auto& body = shot.gameObject().addComponent<engine::Rigidbody>();
    world.tick(Engine::kFixedStep);
    ASSERT_TRUE(log.empty());

    shot.radius = 0.2f;
    body.velocity = {0, 0, 500};
    world.tick(Engine::kFixedStep);
    EXPECT_EQ(log, (Journal{"Sheet collision enter Shot @2"}));
    EXPECT_NEAR(shot.gameObject().transform().position().z, 5.0f - 0.005f - 0.2f, 1e-3f);
}

// Pulled to a planet's centre as the inhabitants are, a capsule stands on the sphere: pushed out to its
// surface, one contact for as long as it stands.
TEST_F(ContactTest, ABodyPulledOntoASphereStandsOnItsSurface) {
    class Pull : public engine::Component {
    public:
        void fixedUpdate(float) override {
            auto* body = gameObject().getComponent<engine::Rigidbody>();
            body->addForce(-glm::normalize(gameObject().transform().position()) * 9.8f);
        }
    };
    addBall(game, "Planet", {0, 0, 0}, 5.0f, engine::kLayerPlanet);
    auto& alien = game.createObject("Alien");
    alien.layer = engine::kLayerAI;
    alien.transform().setLocalPosition({0, 6.5f, 0});
    auto& capsule = alien.addComponent<engine::CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 2.0f;
    alien.addComponent<engine::Rigidbody>().constraints = engine::RigidbodyConstraints::FreezeRotation;
    alien.addComponent<Pull>();
    listen(alien);

    step(200);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_NEAR(glm::length(alien.transform().position()), 6.0f, 1e-3f);
}

// A body that does not move of itself still meets where the step put its colliders: carried by the body
// above it, or turned by its own spin, it touches the post in that very step.
TEST(ContactMoved, ABodyMovedBeforeItsOwnMoveMeetsWhereItNowIs) {
    struct Case {
        const char* name;
        bool carried;  // else turned
    };
    for (const Case c : {Case{"carried by the body above it", true}, Case{"turned by its spin", false}}) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine test;
        Engine& game = test.engine();
        Journal journal;
        auto& rider = game.createObject("Rider");
        auto& capsule = rider.addComponent<engine::CapsuleCollider>();
        capsule.radius = 0.25f;
        capsule.height = 4.0f;
        capsule.direction = engine::CapsuleCollider::Axis::X;
        auto& post = addBall(game, "Post", {0, 1.5f, 0}, 0.3f);
        post.gameObject().addComponent<ContactLog>(journal, "Post");
        const auto perStep = static_cast<float>(1.0 / Engine::kFixedStep);
        if (c.carried) {
            // The carrier's body comes first, so it moves the rider before the rider's turn: 1 up a step.
            auto& carrier = game.createObject("Carrier");
            carrier.addComponent<engine::Rigidbody>().velocity = {0, perStep, 0};
            rider.setParent(&carrier, false);
            rider.addComponent<engine::Rigidbody>();
        } else {
            // A quarter turn about z in one step stands the capsule up through the post.
            rider.addComponent<engine::Rigidbody>().angularVelocity = {0, 0, glm::radians(90.0f) * perStep};
        }
        // Before the step they are well apart: the post alone is there.
        ASSERT_EQ(game.physics().overlapSphere({0, 1.5f, 0}, 0.3f).size(), 1u);
        game.tick(Engine::kFixedStep);
        EXPECT_EQ(journal, (Journal{"Post collision enter Rider @1"}));
    }
}

// A body's colliders are where the step gathered them for every sweep before their body's turn, also once a
// body above has moved them: the shot meets the rider where it stood, though the rider's carrier took it out
// of the shot's path first in the step; whether the carrier carried it in the step before or not.
TEST(ContactMoved, ASweepBeforeARidersTurnMeetsItWhereTheStepGatheredIt) {
    for (const bool carriedBefore : {true, false}) {
        SCOPED_TRACE(carriedBefore ? "carried in the step before" : "put on the carrier between the steps");
        testing_support::TestEngine test;
        Engine& game = test.engine();
        Journal journal;
        // The bodies in turn: the carrier's, the shot's, the rider's.
        auto& carrier = game.createObject("Carrier");
        auto& carrierBody = carrier.addComponent<engine::Rigidbody>();
        auto& shot = addBall(game, "Shot", {-3, 0, 0}, 0.1f);
        auto& shotBody = shot.gameObject().addComponent<engine::Rigidbody>();
        auto& rider = addBall(game, "Rider", {0, 0, 0}, 0.5f).gameObject();
        rider.addComponent<engine::Rigidbody>();
        rider.addComponent<ContactLog>(journal, "Rider");
        if (carriedBefore) rider.setParent(&carrier, false);
        game.tick(Engine::kFixedStep);
        ASSERT_TRUE(journal.empty());

        // 1 up and 6 across in the step: after the carrier's move the rider is off the shot's line.
        if (!carriedBefore) rider.setParent(&carrier, false);
        const auto perStep = static_cast<float>(1.0 / Engine::kFixedStep);
        carrierBody.velocity = {0, perStep, 0};
        shotBody.velocity = {6 * perStep, 0, 0};
        game.tick(Engine::kFixedStep);
        EXPECT_EQ(journal, (Journal{"Rider collision enter Shot @2"}));
        EXPECT_NEAR(shot.gameObject().transform().position().x, -0.6f, 1e-2f);
        EXPECT_NEAR(rider.transform().position().y, 1.0f, 1e-4f);
    }
}

TEST_F(ContactTest, TwoBodiesShareTheStopByTheirMasses) {
    // Head on: 1 kg at 4 units a second into 3 kg at rest. They go on together at 1 unit a second.
    auto& light = addBall(game, "Light", {0, 0, 0}, 0.5f);
    auto& heavy = addBall(game, "Heavy", {0, 0, 1.1f}, 0.5f);
    auto& lightBody = addBody(light, {0, 0, 4});
    auto& heavyBody = addBody(heavy, {});
    heavyBody.mass = 3.0f;
    step(3);
    expectNear(lightBody.velocity, {0, 0, 1});
    expectNear(heavyBody.velocity, {0, 0, 1});
    // They touch and do not overlap.
    EXPECT_NEAR(position("Heavy").z - position("Light").z, 1.0f, 1e-3f);
}

}  // namespace
