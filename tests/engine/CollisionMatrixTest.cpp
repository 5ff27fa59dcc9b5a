// Which of the battle's layers meet in contacts; queries go by their masks alone.
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

using engine::kLayerAI;
using engine::kLayerPlanet;
using engine::kLayerPlayer;
using engine::kLayerShield;

// Counts the contacts its object begins.
class EnterCount : public engine::Component {
public:
    // Kept apart so that the test can read the one that fits the kind of collider it set up.
    int collisions = 0;
    int triggers = 0;
    void onCollisionEnter(const engine::Collision&) override { ++collisions; }
    void onTriggerEnter(engine::Collider&) override { ++triggers; }
};

TEST(CollisionMatrix, EveryPairOfTheBattleLayers) {
    struct Case {
        const char* name;
        int first;
        int second;
        bool meet;
    };
    // Each pair is listed in one order only; the loop asks the matrix both ways round, so the
    // answer must be symmetric.
    const Case cases[] = {
        {"inhabitants pass through one another", kLayerAI, kLayerAI, false},
        {"inhabitants stand on the planet", kLayerAI, kLayerPlanet, true},
        {"the player's shots pass the inhabitants", kLayerAI, kLayerPlayer, false},
        {"inhabitants live inside the shield", kLayerAI, kLayerShield, false},
        {"the planet's side cannot strike itself", kLayerPlanet, kLayerPlanet, false},
        {"the two sides strike each other", kLayerPlanet, kLayerPlayer, true},
        {"the planet's side leaves through its shield", kLayerPlanet, kLayerShield, false},
        {"the player's side cannot strike itself", kLayerPlayer, kLayerPlayer, false},
        {"the player's side strikes the shield", kLayerPlayer, kLayerShield, true},
        {"one shield", kLayerShield, kLayerShield, false},
        {"any other layer meets all", 0, kLayerPlayer, true},
        {"any other layer meets all, the shield too", kLayerShield, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::layersCollide(c.first, c.second), c.meet);
        EXPECT_EQ(engine::layersCollide(c.second, c.first), c.meet);

        // Two overlapping balls, one of them a body, as solid colliders and as a trigger. A ray with a
        // mask finds either whatever the matrix says.
        for (const bool trigger : {false, true}) {
            // A new engine for each round, so no ball or contact of an earlier pair can add to the
            // counts.
            testing_support::TestEngine test;
            engine::Engine& game = test.engine();
            // Two balls of radius 1 with centres 1 apart overlap from the start, so a pair that
            // may meet does so in the first step.
            auto& a = engine_tests::addBall(game, "A", {0, 0, 0}, 1.0f, c.first);
            auto& b = engine_tests::addBall(game, "B", {0, 0, 1}, 1.0f, c.second);
            // One trigger of the two is enough to make the meeting a trigger contact, and A hears
            // it as such though its own collider is solid.
            b.isTrigger = trigger;
            // Without a body on either side two fixed colliders never meet, and the expected
            // contacts would be missing whatever the matrix says.
            b.gameObject().addComponent<engine::Rigidbody>();
            auto& heard = a.gameObject().addComponent<EnterCount>();
            game.tick(engine::Engine::kFixedStep);
            EXPECT_EQ(trigger ? heard.triggers : heard.collisions, c.meet ? 1 : 0);
            // The ray runs from z 5 to z -5 along the line of both centres, so it still crosses B
            // if the step pushed the balls apart. It also has to find B as a trigger.
            EXPECT_TRUE(game.physics().raycast({{0, 0, 5}, {0, 0, -1}}, 10, engine::layerBit(c.second)));
        }
    }
}

}  // namespace
