// Overlap queries and rays between steps, after game code moved, turned, scaled, re-parented, re-layered,
// hid, showed, added and destroyed colliders without a word to the physics: random scenes, each played once
// answering through the broad phase and once testing every collider, must find the same colliders in the
// same order, and the same nearest hits to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Dice.h"
#include "PhysicsScene.h"
#include "engine/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

using engine::Engine;
using engine::GameObject;
using Journal = std::vector<std::string>;

using engine_tests::Dice;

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
                      bool sized = true, float spread = 12.0f) {
    GameObject& object = world.createObject("o" + std::to_string(objects.size()));
    object.layer = kLayers[dice.below(4)];
    object.transform().setLocalPosition(dice.point(spread));
    addShape(object, dice, sized);
    // Now and then a second collider on the same object.
    if (dice.chance(0.1f)) addShape(object, dice, sized);
    if (dice.chance(0.3f)) object.addComponent<engine::Rigidbody>().velocity = dice.point(3.0f);
    objects.push_back(object.handle());
    return object;
}

// A few of the game's changes between steps; none sets a collider's size. Gives the object changed.
GameObject* change(Engine& world, Dice& dice, std::vector<engine::ObjectHandle>& objects,
                   float spread = 12.0f) {
    GameObject* object = objects[static_cast<size_t>(dice.below(static_cast<int>(objects.size())))].get();
    if (!object) return nullptr;
    engine::Transform& transform = object->transform();
    switch (dice.below(10)) {
        case 0:
            transform.setLocalPosition(dice.point(spread));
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
            addObject(world, dice, objects, false, spread);
            break;
        case 8:
            object->destroy();
            break;
        default:
            // A parent's move carries its children.
            if (GameObject* parent = object->parent())
                parent->transform().setLocalPosition(dice.point(spread));
    }
    return object;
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

// Plays scene `seed`: 200 objects within `spread`, each handed to `extra` as it is added, now and then with a
// part; then `frames` steps, each followed by three rounds of a few changes and `ask` (given the object
// changed last).
template <class Extra, class Ask>
Journal playScene(uint32_t seed, bool everyCollider, float spread, int frames, const Extra& extra,
                  const Ask& ask) {
    testing_support::TestEngine test;
    Engine& world = test.engine();
    world.physics().setTestEveryPair(everyCollider);
    Journal journal;
    Dice dice(seed);
    std::vector<engine::ObjectHandle> objects;
    for (int i = 0; i < 200; ++i) {
        GameObject& object = addObject(world, dice, objects, true, spread);
        extra(world, dice, objects, object);
        // Parts: a child with a collider of its own, now and then with a body of its own.
        if (dice.chance(0.1f)) {
            GameObject& part = addObject(world, dice, objects, true, spread);
            part.setParent(&object, false);
        }
    }
    for (int frame = 0; frame < frames; ++frame) {
        world.tick(Engine::kFixedStep);
        // A few changes before the first query, and more between the queries that follow.
        for (int round = 0; round < 3; ++round) {
            const int changes = dice.below(4);
            const GameObject* changed = nullptr;
            for (int i = 0; i < changes; ++i) changed = change(world, dice, objects, spread);
            ask(world, dice, journal, objects, changed);
        }
    }
    return journal;
}

Journal play(uint32_t seed, bool everyCollider) {
    return playScene(
        seed, everyCollider, 12.0f, 40,
        [](Engine&, Dice&, std::vector<engine::ObjectHandle>&, GameObject&) {},
        [](Engine& world, Dice& dice, Journal& journal, const std::vector<engine::ObjectHandle>&,
           const GameObject*) { ask(world, dice, journal); });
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

// Rays through scenes of every spread: a crowd in a few cells, or spread over many, with a few large balls,
// with objects far out past the cells a ray walks and, now and then, one at a place not a number. Some
// objects have a twin at the same place with the same collider, so that two hits are as near and the first
// joined must win.
struct RayScene {
    const char* name;
    float spread;
    bool farOut;
};

// An object at `original`'s place and on its layer with a copy of its first collider, when a ball or a box.
void addTwin(Engine& world, const GameObject& original, std::vector<engine::ObjectHandle>& objects) {
    const auto* ball = original.getComponent<engine::SphereCollider>();
    const auto* box = original.getComponent<engine::BoxCollider>();
    if (!ball && !box) return;
    GameObject& twin = world.createObject("o" + std::to_string(objects.size()) + "=" + original.name());
    twin.layer = original.layer;
    twin.transform().setLocalPosition(original.transform().localPosition());
    if (ball) {
        twin.addComponent<engine::SphereCollider>().radius = ball->radius;
    } else {
        auto& copy = twin.addComponent<engine::BoxCollider>();
        copy.size = box->size;
        copy.center = box->center;
    }
    objects.push_back(twin.handle());
}

// A value not a number prints as nan: arithmetic keeps no sign of one.
std::string exact(float value) {
    if (std::isnan(value)) return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

std::string exact(const glm::vec3& v) {
    return exact(v.x) + "," + exact(v.y) + "," + exact(v.z);
}

// Rays from inside the scene and from far off, most toward an object (often the one changed last), others
// along an axis, in the plane of x and y, any way or with a direction not of unit length; unlimited, short,
// of a negative or not-a-number reach.
void shoot(Engine& world, Dice& dice, Journal& journal, const std::vector<engine::ObjectHandle>& objects,
           const GameObject* changed, float spread) {
    for (int shot = 0; shot < 4; ++shot) {
        const glm::vec3 origin = dice.point(dice.chance(0.8f) ? spread : 6.0f * spread);
        glm::vec3 direction = dice.point(1.0f);
        const GameObject* target =
            changed && dice.chance(0.5f)
                ? changed
                : objects[static_cast<size_t>(dice.below(static_cast<int>(objects.size())))].get();
        switch (dice.below(8)) {
            case 0:
                direction = glm::vec3(0.0f);
                direction[dice.below(3)] = dice.chance(0.5f) ? 1.0f : -1.0f;
                break;
            case 1:
                direction.z = 0.0f;
                break;
            case 2:
                direction *= 3.0f;
                break;
            case 3:
                break;
            default:
                if (target) direction = target->transform().position() + dice.point(0.3f) - origin;
        }
        const float pick = dice.uniform(0.0f, 1.0f);
        const float reach = pick < 0.5f    ? engine::Physics::kUnlimited
                            : pick < 0.9f  ? dice.uniform(0.0f, spread)
                            : pick < 0.95f ? -1.0f
                                           : std::numeric_limits<float>::quiet_NaN();
        const auto hit = world.physics().raycast({origin, direction}, reach, kMasks[dice.below(3)]);
        if (!hit) {
            journal.push_back("ray none");
            continue;
        }
        const bool first = hit->collider == hit->gameObject->getComponent<engine::Collider>();
        journal.push_back("ray " + hit->gameObject->name() + (first ? "" : " (second)") + " " +
                          exact(hit->distance) + " " + exact(hit->point) + " " + exact(hit->normal));
    }
}

Journal playRays(const RayScene& scene, uint32_t seed, bool everyCollider) {
    const auto extra = [&](Engine& world, Dice& dice, std::vector<engine::ObjectHandle>& objects,
                           GameObject& object) {
        if (dice.chance(0.1f))
            object.addComponent<engine::SphereCollider>().radius = dice.uniform(0.05f, 0.3f) * scene.spread;
        if (dice.chance(0.08f)) addTwin(world, object, objects);
        if (!scene.farOut) return;
        if (dice.chance(0.03f))
            addObject(world, dice, objects).transform().setLocalPosition(dice.point(100.0f * scene.spread));
        // A trigger with no body: what it touches is pushed by nothing.
        if (dice.chance(0.003f)) {
            GameObject& lost = world.createObject("lost");
            lost.transform().setLocalPosition(glm::vec3(std::numeric_limits<float>::quiet_NaN()));
            lost.addComponent<engine::SphereCollider>().isTrigger = true;
            objects.push_back(lost.handle());
        }
    };
    const auto ask = [&](Engine& world, Dice& dice, Journal& journal,
                         const std::vector<engine::ObjectHandle>& objects, const GameObject* changed) {
        shoot(world, dice, journal, objects, changed, scene.spread);
    };
    return playScene(seed, everyCollider, scene.spread, 30, extra, ask);
}

TEST(QueriesBetweenSteps, RaysStrikeWhatTestingEveryColliderStrikes) {
    const RayScene scenes[] = {
        {"a crowd in a few cells", 12.0f, false},
        {"spread over many cells", 150.0f, false},
        {"far out and not a number", 60.0f, true},
    };
    for (const RayScene& scene : scenes) {
        size_t struck = 0;
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(scene.name) + ", scene " + std::to_string(seed));
            const Journal broad = playRays(scene, seed, false);
            const Journal everyCollider = playRays(scene, seed, true);
            ASSERT_EQ(broad.size(), everyCollider.size());
            for (size_t i = 0; i < broad.size(); ++i) ASSERT_EQ(broad[i], everyCollider[i]) << "entry " << i;
            struck += static_cast<size_t>(std::count_if(
                broad.begin(), broad.end(), [](const std::string& entry) { return entry != "ray none"; }));
        }
        // The rays do strike: many hits to compare.
        EXPECT_GT(struck, 100u) << scene.name;
    }
}

// Now and then most of the scene moves between two queries, more transforms than the physics' list of those
// moved since holds: the query after finds the list full, and the boxes must still answer for every collider.
TEST(QueriesBetweenSteps, QueriesAfterMostOfTheSceneMovedFindWhatTestingEveryColliderFinds) {
    const auto playCrowd = [](uint32_t seed, bool everyCollider) {
        const auto askAfterMoves = [](Engine& world, Dice& dice, Journal& journal,
                                      const std::vector<engine::ObjectHandle>& objects,
                                      const GameObject* changed) {
            if (dice.chance(0.5f))
                for (const engine::ObjectHandle& handle : objects)
                    if (GameObject* object = handle.get(); object && dice.chance(0.4f))
                        object->transform().setLocalPosition(object->transform().localPosition() +
                                                             dice.point(1.5f));
            ask(world, dice, journal);
            shoot(world, dice, journal, objects, changed, 12.0f);
        };
        return playScene(
            seed, everyCollider, 12.0f, 20,
            [](Engine&, Dice&, std::vector<engine::ObjectHandle>&, GameObject&) {}, askAfterMoves);
    };
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("scene " + std::to_string(seed));
        const Journal broad = playCrowd(seed, false);
        const Journal everyCollider = playCrowd(seed, true);
        ASSERT_EQ(broad.size(), everyCollider.size());
        for (size_t i = 0; i < broad.size(); ++i) ASSERT_EQ(broad[i], everyCollider[i]) << "entry " << i;
    }
}

}  // namespace
