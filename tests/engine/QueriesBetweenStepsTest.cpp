// Overlap queries between steps, after game code moved, turned, scaled, re-parented, re-layered, hid,
// showed, added and destroyed colliders without a word to the physics: random scenes, each played once
// answering through the broad phase and once testing every collider, must find the same colliders in the
// same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

using engine::Engine;
using engine::GameObject;
using Journal = std::vector<std::string>;

class Dice {
public:
    explicit Dice(uint32_t seed) : generator_(seed) {}
    float uniform(float low, float high) {
        return low + (high - low) * static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
    }
    int below(int count) { return static_cast<int>(generator_() % static_cast<uint32_t>(count)); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    glm::vec3 point(float reach) {
        return {uniform(-reach, reach), uniform(-reach, reach), uniform(-reach, reach)};
    }

private:
    std::mt19937 generator_;
};

constexpr int kLayers[] = {0, engine::kLayerAI, engine::kLayerPlanet, engine::kLayerPlayer};
constexpr uint32_t kMasks[] = {engine::kAllLayers, engine::layerBit(engine::kLayerAI),
                               engine::layerBit(engine::kLayerPlanet) | engine::layerBit(0)};

void addShape(GameObject& object, Dice& dice, bool sized = true) {
    if (!sized) {
        // The default sizes, as a template's copy keeps its own: no size is set.
        if (dice.chance(0.5f))
            object.addComponent<engine::SphereCollider>();
        else
            object.addComponent<engine::BoxCollider>();
        return;
    }
    const float size = dice.uniform(0.1f, 0.8f);
    if (dice.chance(0.5f)) {
        object.addComponent<engine::SphereCollider>().radius = size;
        return;
    }
    auto& box = object.addComponent<engine::BoxCollider>();
    box.size = glm::vec3(size, 2.0f * size, size);
    if (dice.chance(0.3f)) box.center = dice.point(0.5f);
}

GameObject& addObject(Engine& world, Dice& dice, std::vector<engine::ObjectHandle>& objects,
                      bool sized = true) {
    GameObject& object = world.createObject("o" + std::to_string(objects.size()));
    object.layer = kLayers[dice.below(4)];
    object.transform().setLocalPosition(dice.point(12.0f));
    addShape(object, dice, sized);
    // Now and then a second collider on the same object.
    if (dice.chance(0.1f)) addShape(object, dice, sized);
    if (dice.chance(0.3f)) object.addComponent<engine::Rigidbody>().velocity = dice.point(3.0f);
    objects.push_back(object.handle());
    return object;
}

// A few of the game's changes between steps; none sets a collider's size.
void change(Engine& world, Dice& dice, std::vector<engine::ObjectHandle>& objects) {
    GameObject* object = objects[static_cast<size_t>(dice.below(static_cast<int>(objects.size())))].get();
    if (!object) return;
    engine::Transform& transform = object->transform();
    switch (dice.below(10)) {
        case 0:
            transform.setLocalPosition(dice.point(12.0f));
            break;
        case 1:
            transform.setLocalRotation(glm::quat(glm::radians(dice.point(180.0f))));
            break;
        case 2:
            transform.setLocalScale(glm::vec3(dice.uniform(0.5f, 2.0f)));
            break;
        case 3: {
            // Under another object (carried from then on), or back at the root.
            GameObject* parent =
                objects[static_cast<size_t>(dice.below(static_cast<int>(objects.size())))].get();
            if (parent == object || (parent && parent->parent())) parent = nullptr;
            if (!object->children().empty()) parent = nullptr;
            object->setParent(parent, dice.chance(0.5f));
            break;
        }
        case 4:
            object->layer = kLayers[dice.below(4)];
            break;
        case 5:
            object->setActive(!object->activeSelf());
            break;
        case 6: {
            auto* collider = object->getComponent<engine::Collider>();
            collider->setEnabled(!collider->enabled());
            break;
        }
        case 7:
            addObject(world, dice, objects, false);
            break;
        case 8:
            object->destroy();
            break;
        default:
            // A parent's move carries its children.
            if (GameObject* parent = object->parent())
                parent->transform().setLocalPosition(dice.point(12.0f));
    }
}

void ask(Engine& world, Dice& dice, Journal& journal) {
    for (int query = 0; query < 3; ++query) {
        std::string found = "overlap";
        for (const engine::Collider* collider : world.physics().overlapSphere(
                 dice.point(12.0f), dice.uniform(0.2f, 5.0f), kMasks[dice.below(3)]))
            found += " " + collider->gameObject().name();
        journal.push_back(found);
    }
}

Journal play(uint32_t seed, bool everyCollider) {
    testing_support::TestEngine test;
    Engine& world = test.engine();
    world.physics().setTestEveryPair(everyCollider);
    Journal journal;
    Dice dice(seed);
    std::vector<engine::ObjectHandle> objects;
    for (int i = 0; i < 200; ++i) {
        GameObject& object = addObject(world, dice, objects);
        // Parts: a child with a collider of its own, now and then with a body of its own.
        if (dice.chance(0.1f)) {
            GameObject& part = addObject(world, dice, objects);
            part.setParent(&object, false);
        }
    }
    for (int frame = 0; frame < 40; ++frame) {
        world.tick(Engine::kFixedStep);
        // A few changes before the first query, and more between the queries that follow.
        for (int round = 0; round < 3; ++round) {
            const int changes = dice.below(4);
            for (int i = 0; i < changes; ++i) change(world, dice, objects);
            ask(world, dice, journal);
        }
    }
    return journal;
}

TEST(QueriesBetweenSteps, FindWhatTestingEveryColliderFinds) {
    size_t found = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("scene " + std::to_string(seed));
        const Journal broad = play(seed, false);
        const Journal everyCollider = play(seed, true);
        ASSERT_EQ(broad.size(), everyCollider.size());
        for (size_t i = 0; i < broad.size(); ++i) ASSERT_EQ(broad[i], everyCollider[i]) << "entry " << i;
        for (const std::string& entry : broad) found += std::count(entry.begin(), entry.end(), ' ');
    }
    // The queries do find colliders: many answers to compare.
    EXPECT_GT(found, 1000u);
}

}  // namespace
