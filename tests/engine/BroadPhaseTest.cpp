// The broad phase against the plain answer: many random scenes, each played once with the broad phase and
// once testing every pair, must hear the same contacts and triggers in the same order, answer the same
// queries (after the steps, and between them after game code changed the scene) and end with the bodies at
// the same places.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "Dice.h"
#include "PhysicsScene.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "support/TestEngine.h"

namespace {

using engine::Engine;
using engine::GameObject;
using Journal = std::vector<std::string>;

std::string exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(value));
    return text;
}

std::string exact(const glm::vec3& v) {
    return exact(v.x) + "," + exact(v.y) + "," + exact(v.z);
}

// Notes every contact its object hears, with the contact point, in the shared journal.
class EventLog : public engine::Component {
public:
    explicit EventLog(Journal& journal) : journal_(journal) {}

    void onCollisionEnter(const engine::Collision& collision) override {
        const engine::ContactPoint& contact = collision.contacts.at(0);
        note("collision enter", *collision.gameObject, exact(contact.point) + " " + exact(contact.normal));
    }
    void onCollisionExit(const engine::Collision& collision) override {
        note("collision exit", *collision.gameObject, "");
    }
    void onTriggerEnter(engine::Collider& other) override { note("trigger enter", other.gameObject(), ""); }
    void onTriggerExit(engine::Collider& other) override { note("trigger exit", other.gameObject(), ""); }

private:
    void note(const std::string& what, const GameObject& other, const std::string& where) {
        journal_.push_back("@" + std::to_string(engine().frameCount()) + " " + gameObject().name() + " " +
                           what + " " + other.name() + " " + where);
    }

    Journal& journal_;
};

using engine_tests::Dice;

constexpr int kLayers[] = {
    0, engine::kLayerAI, engine::kLayerPlanet, engine::kLayerPlayer, engine::kLayerShield, 5};
constexpr uint32_t kMasks[] = {engine::kAllLayers, engine::layerBit(engine::kLayerPlanet),
                               engine::layerBit(engine::kLayerAI) | engine::layerBit(engine::kLayerShield),
                               engine::layerBit(0) | engine::layerBit(engine::kLayerPlayer)};

// A sphere, capsule or box of some size; now and then a large one that spans many cells.
engine::Collider& addShape(GameObject& object, Dice& dice) {
    const float size = dice.uniform(0.05f, 1.2f) * (dice.chance(0.05f) ? 12.0f : 1.0f);
    engine::Collider* collider = nullptr;
    switch (dice.below(3)) {
        case 0: {
            auto& ball = object.addComponent<engine::SphereCollider>();
            ball.radius = size;
            collider = &ball;
            break;
        }
        case 1: {
            auto& capsule = object.addComponent<engine::CapsuleCollider>();
            capsule.radius = size * 0.5f;
            capsule.height = size * dice.uniform(1.0f, 4.0f);
            capsule.direction = static_cast<engine::CapsuleCollider::Axis>(dice.below(3));
            collider = &capsule;
            break;
        }
        default: {
            auto& box = object.addComponent<engine::BoxCollider>();
            box.size = glm::vec3(size) * glm::vec3(dice.uniform(0.1f, 2.0f), dice.uniform(0.1f, 2.0f), 1.0f);
            collider = &box;
        }
    }
    if (dice.chance(0.2f)) collider->center = dice.point(0.5f);
    collider->isTrigger = dice.chance(0.2f);
    return *collider;
}

void addBody(GameObject& object, Dice& dice) {
    auto& body = object.addComponent<engine::Rigidbody>();
    const float pace = dice.uniform(0.0f, 1.0f);
    // Most drift; some are fast enough to be swept; some rest.
    const float speed = pace < 0.15f   ? 0.0f
                        : pace < 0.75f ? dice.uniform(0.5f, 10.0f)
                        : pace < 0.9f  ? dice.uniform(10.0f, 60.0f)
                                       : dice.uniform(100.0f, 400.0f);
    body.velocity = dice.direction() * speed;
    if (dice.chance(0.3f)) body.angularVelocity = dice.point(3.0f);
    body.mass = dice.uniform(0.5f, 5.0f);
    if (dice.chance(0.15f)) body.constraints = static_cast<engine::RigidbodyConstraints>(dice.below(64));
}

GameObject& addObject(Engine& world, Dice& dice, Journal& journal, const std::string& name, float reach) {
    GameObject& object = world.createObject(name);
    object.layer = kLayers[dice.below(6)];
    object.transform().setLocalPosition(dice.point(reach));
    if (dice.chance(0.5f)) object.transform().setLocalEulerAngles(dice.point(180.0f));
    if (dice.chance(0.2f))
        object.transform().setLocalScale(
            {dice.uniform(0.5f, 2.0f), dice.uniform(0.5f, 2.0f), dice.uniform(0.5f, 2.0f)});
    addShape(object, dice);
    object.addComponent<EventLog>(journal);
    return object;
}

// Four rays and four overlaps of random reach and masks, with what they found.
void addQueries(Engine& world, Dice& dice, Journal& journal) {
    for (int query = 0; query < 4; ++query) {
        const engine::Ray ray{dice.point(10.0f), dice.direction()};
        const float reach = dice.chance(0.5f) ? engine::Physics::kUnlimited : dice.uniform(1.0f, 20.0f);
        const auto hit = world.physics().raycast(ray, reach, kMasks[dice.below(4)]);
        journal.push_back("ray " + (hit ? hit->gameObject->name() + " " + exact(hit->distance) + " " +
                                              exact(hit->point) + " " + exact(hit->normal)
                                        : std::string("none")));
        std::string overlapping = "overlap";
        for (const engine::Collider* collider : world.physics().overlapSphere(
                 dice.point(8.0f), dice.uniform(0.1f, 4.0f), kMasks[dice.below(4)]))
            overlapping += " " + collider->gameObject().name();
        journal.push_back(overlapping);
    }
}

// Queries between steps, after game code changed what the last step saw: the changes of the frame, and
// here a layer, a centre, a ball's radius and a position, undone after the queries.
void queryBetweenSteps(Engine& world, const std::vector<engine::ObjectHandle>& objects, Dice& dice,
                       Journal& journal) {
    struct Undo {
        GameObject* object;
        int layer;
        glm::vec3 position;
        glm::vec3 center;
        float radius;
    };
    std::vector<Undo> undo;
    for (int change = 0; change < 6; ++change) {
        GameObject* object = objects[static_cast<size_t>(dice.below(static_cast<int>(objects.size())))].get();
        if (!object) continue;
        auto& collider = *object->getComponent<engine::Collider>();
        auto* ball = dynamic_cast<engine::SphereCollider*>(&collider);
        undo.push_back({object, object->layer, object->transform().localPosition(), collider.center,
                        ball ? ball->radius : 0.0f});
        switch (dice.below(4)) {
            case 0:
                object->layer = kLayers[dice.below(6)];
                break;
            case 1:
                collider.center = dice.point(3.0f);
                break;
            case 2:
                if (ball) ball->radius = dice.uniform(0.1f, 6.0f);
                break;
            default:
                object->transform().setLocalPosition(dice.point(10.0f));
        }
    }
    addQueries(world, dice, journal);
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        auto& collider = *it->object->getComponent<engine::Collider>();
        it->object->layer = it->layer;
        it->object->transform().setLocalPosition(it->position);
        collider.center = it->center;
        if (auto* ball = dynamic_cast<engine::SphereCollider*>(&collider)) ball->radius = it->radius;
    }
}

// Builds scene `seed` and plays it; the journal holds what was heard, the query answers and where each
// object ended.
Journal play(uint32_t seed, bool everyPair) {
    testing_support::TestEngine test;
    Engine& world = test.engine();
    world.physics().setTestEveryPair(everyPair);
    Journal journal;
    Dice dice(seed);
    Dice probe(seed + 1000);  // queryBetweenSteps' own, so the scene is built and changed as without it
    std::vector<engine::ObjectHandle> objects;
    const int count = 30 + dice.below(50);
    for (int i = 0; i < count; ++i) {
        GameObject& object = addObject(world, dice, journal, "o" + std::to_string(i), 8.0f);
        objects.push_back(object.handle());
        // A few crowds far out: cells with large negative numbers, and beyond the cells that are numbered.
        if (dice.chance(0.1f))
            object.transform().setLocalPosition(
                object.transform().localPosition() +
                glm::vec3(dice.chance(0.5f) ? 1.5e6f : -1.5e6f, 0.0f, dice.chance(0.5f) ? 6e6f : 0.0f));
        if (dice.chance(0.65f)) addBody(object, dice);
        if (dice.chance(0.15f)) {
            // A part of a compound body, now and then with a body of its own.
            GameObject& part = addObject(world, dice, journal, "o" + std::to_string(i) + "/part", 1.0f);
            part.setParent(&object, false);
            if (dice.chance(0.2f)) addBody(part, dice);
            objects.push_back(part.handle());
        }
    }

    for (int frame = 0; frame < 60; ++frame) {
        if (frame % 15 == 14) {
            // What game code does between steps: move, hide, show, turn triggers, destroy.
            for (int change = 0; change < 6; ++change) {
                GameObject* picked =
                    objects[static_cast<size_t>(dice.below(static_cast<int>(objects.size())))].get();
                if (!picked) continue;
                GameObject& object = *picked;
                switch (dice.below(5)) {
                    case 0:
                        object.transform().setLocalPosition(dice.point(8.0f));
                        break;
                    case 1:
                        object.setActive(!object.activeSelf());
                        break;
                    case 2: {
                        auto* collider = object.getComponent<engine::Collider>();
                        collider->isTrigger = !collider->isTrigger;
                        break;
                    }
                    case 3:
                        object.getComponent<engine::Collider>()->setEnabled(false);
                        break;
                    default:
                        object.destroy();
                }
            }
            queryBetweenSteps(world, objects, probe, journal);
        }
        world.tick(Engine::kFixedStep);
        addQueries(world, dice, journal);
    }
    for (const engine::ObjectHandle& handle : objects)
        if (const GameObject* object = handle.get())
            journal.push_back(object->name() + " at " + exact(object->transform().position()));
    return journal;
}

TEST(BroadPhase, RandomScenesHearAndFindWhatTestingEveryPairDoes) {
    size_t contacts = 0;
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("scene " + std::to_string(seed));
        const Journal broad = play(seed, false);
        const Journal everyPair = play(seed, true);
        ASSERT_EQ(broad.size(), everyPair.size());
        for (size_t i = 0; i < broad.size(); ++i) ASSERT_EQ(broad[i], everyPair[i]) << "entry " << i;
        for (const std::string& entry : broad) contacts += entry.find(" enter ") != std::string::npos;
    }
    // The scenes do meet: many enters (and with them exits) to compare.
    EXPECT_GT(contacts, 300u);
}

// The grid alone against testing every box. Coordinates lie on a lattice of quarters, so that many bounds
// fall on cell bounds, some just off it; boxes are placed, moved a little or far, regrouped and taken out,
// and queried by regions of every size.
struct GridCase {
    const char* name;
    int boxes;
    float spread;     // boxes lie within this of the origin
    bool mixedSizes;  // besides small ones: boxes over two cells, boxes kept aside, one not a number, one far
    float widestQuery;
};

void compareWithEveryBox(const GridCase& scene) {
    Dice dice(7);
    const auto lattice = [&](float reach) {
        const float at = std::round(dice.uniform(-reach, reach) * 4.0f) / 4.0f;
        return dice.chance(0.2f) ? at - 1.0f / 64.0f : at;
    };
    const auto corner = [&](float reach) {
        return glm::vec3(lattice(reach), lattice(reach), lattice(reach));
    };
    const auto sides = [&] {
        const float pick = dice.uniform(0.0f, 1.0f);
        if (!scene.mixedSizes || pick < 0.7f) return glm::vec3(pick < 0.5f ? 0.25f : 0.5f);
        if (pick < 0.95f) return glm::vec3(dice.uniform(0.5f, 2.1f), dice.uniform(0.5f, 2.1f), 0.25f);
        return glm::vec3(30.0f);
    };
    constexpr uint32_t kGroups[] = {0, 1u << 9, 1u << 10, 1u << 11, 1u << 12};
    const auto group = [&] { return kGroups[dice.below(5)]; };
    const float notANumber = std::numeric_limits<float>::quiet_NaN();

    engine::BroadPhase grid;
    const auto count = static_cast<uint32_t>(scene.boxes);
    std::vector<engine::Bounds> boxes(count);
    std::vector<uint32_t> groups(count);
    std::vector<bool> in(count, false);
    const auto place = [&](uint32_t index, const engine::Bounds& box) {
        boxes[index] = box;
        groups[index] = dice.chance(0.1f) ? group() : groups[index];
        in[index] = true;
        grid.place(index, box, groups[index]);
    };
    const auto placeAnywhere = [&](uint32_t index) {
        const glm::vec3 low = corner(scene.spread);
        place(index, {low, low + sides()});
    };
    for (uint32_t index = 0; index < count; ++index) {
        groups[index] = group();
        placeAnywhere(index);
    }
    if (scene.mixedSizes) {
        place(0, {glm::vec3(notANumber), glm::vec3(notANumber)});
        place(1, {glm::vec3(3e7f, 0, 0), glm::vec3(3e7f + 1.0f, 1.0f, 1.0f)});
    }

    size_t found = 0;
    std::vector<uint32_t> answer;
    for (int step = 0; step < 200; ++step) {
        for (uint32_t change = 0; change < count / 5 + 1; ++change) {
            const auto index = static_cast<uint32_t>(2 + dice.below(scene.boxes - 2));
            const int what = dice.below(10);
            if (what == 0) {
                grid.remove(index);
                in[index] = false;
            } else if (what == 1 || !in[index]) {
                placeAnywhere(index);
            } else {
                const glm::vec3 by = corner(0.5f);
                place(index, {boxes[index].low + by, boxes[index].high + by});
            }
        }
        if (step % 10 == 0) grid.tidy();
        for (int query = 0; query < 20; ++query) {
            const glm::vec3 low = dice.chance(0.01f) ? glm::vec3(notANumber) : corner(scene.spread + 1.0f);
            const glm::vec3 extent = glm::abs(corner(scene.widestQuery));
            const engine::Bounds region{low, low + extent};
            const uint32_t asked = dice.chance(0.2f) ? engine::kAllLayers : group() | group();
            answer.clear();
            grid.query(region, asked, answer);
            std::sort(answer.begin(), answer.end());
            std::vector<uint32_t> expected;
            for (uint32_t index = 0; index < count; ++index)
                if (in[index] && (groups[index] == 0 || (groups[index] & asked) != 0) &&
                    boxes[index].overlaps(region))
                    expected.push_back(index);
            ASSERT_EQ(answer, expected) << "step " << step << " query " << query;
            found += answer.size();
        }
    }
    // Enough boxes met to compare.
    EXPECT_GT(found, 1000u);
}

TEST(BroadPhase, QueriesFindEachOverlappingBoxOfTheGroupsAskedOnce) {
    const GridCase scenes[] = {
        {"small boxes of two sizes", 300, 5.0f, false, 1.0f},
        {"every size, some kept aside, one not a number, one far out", 300, 8.0f, true, 1.5f},
        {"few boxes, queries over many cells sharing the buckets", 12, 1.5f, false, 12.0f},
    };
    for (const GridCase& scene : scenes) {
        SCOPED_TRACE(scene.name);
        compareWithEveryBox(scene);
    }
}

// A box taken out keeps its entries in the grid until the next build and takes them back when placed again in
// the same cells and group: at each turn of that, the queries find it where and in the group it lies now.
TEST(BroadPhase, ABoxTakenOutIsFoundWhereAndInTheGroupItIsPlacedBackIn) {
    constexpr uint32_t kFirst = 1u << 9;
    constexpr uint32_t kSecond = 1u << 10;
    const glm::vec3 home{0.1f, 0.1f, 0.1f};
    const glm::vec3 nearHome{0.2f, 0.1f, 0.1f};
    const glm::vec3 far{60.0f, 0.0f, 0.0f};
    // Each turn places the box at a point in a group, takes it out, or moves another box to and fro until the
    // grid builds again.
    enum class Turn { Place, TakeOut, Build };
    struct Step {
        Turn turn;
        glm::vec3 at{0.0f};
        uint32_t group = kFirst;
    };
    const Step out{Turn::TakeOut};
    const Step build{Turn::Build};
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"back where it was", {out, {Turn::Place, home}}},
        {"back in its cells, moved a little", {out, {Turn::Place, nearHome}}},
        {"back in its cells in another group", {out, {Turn::Place, home, kSecond}}},
        {"back in other cells", {out, {Turn::Place, far}}},
        {"out twice, then back", {out, out, {Turn::Place, home}}},
        {"elsewhere, then out and back there", {out, {Turn::Place, far}, out, {Turn::Place, far}}},
        {"elsewhere, then out and back where it was first",
         {out, {Turn::Place, far}, out, {Turn::Place, home}}},
        {"back after a build", {out, build, {Turn::Place, home}}},
        {"out over a build that keeps the cells", {build, out, build, {Turn::Place, home}}},
        {"out again after a build", {out, build, {Turn::Place, home}, out, {Turn::Place, home}}},
    };
    const auto around = [](const glm::vec3& at) { return engine::Bounds::around(at, 0.5f); };
    for (const auto& scene : cases) {
        SCOPED_TRACE(scene.name);
        engine::BroadPhase grid;
        // The box, and three others that stay (the first of them also moves to and fro).
        std::vector<engine::Bounds> boxes{around(home), around({3, 0, 0}), around({0, 3, 0}), around(far)};
        std::vector<uint32_t> groups{kFirst, kFirst, kSecond, kSecond};
        std::vector<bool> in(boxes.size(), true);
        for (uint32_t index = 0; index < boxes.size(); ++index)
            grid.place(index, boxes[index], groups[index]);
        grid.tidy();
        std::vector<uint32_t> answer;
        const auto ask = [&](const engine::Bounds& region, uint32_t asked) {
            answer.clear();
            grid.query(region, asked, answer);
            std::sort(answer.begin(), answer.end());
        };
        for (size_t turn = 0; turn < scene.steps.size(); ++turn) {
            const Step& step = scene.steps[turn];
            if (step.turn == Turn::TakeOut) {
                grid.remove(0);
                in[0] = false;
            } else if (step.turn == Turn::Place) {
                boxes[0] = around(step.at);
                groups[0] = step.group;
                in[0] = true;
                grid.place(0, boxes[0], groups[0]);
            } else {
                // Many entries, and queries that look into the buckets: the grid builds.
                for (int move = 0; move < 200; ++move) {
                    grid.place(1, around({move % 2 == 0 ? -40.0f : 3.0f, 0, 0}), kFirst);
                    ask(around({0, 0, 0}), kFirst);
                }
                boxes[1] = around({3, 0, 0});
            }
            // Asked before the grid tidies, as in a step, and after.
            for (const bool tidied : {false, true}) {
                if (tidied) grid.tidy();
                for (const glm::vec3& at : {home, nearHome, far, glm::vec3(3, 0, 0)}) {
                    for (const uint32_t asked : {kFirst, kSecond, kFirst | kSecond}) {
                        ask(around(at), asked);
                        std::vector<uint32_t> expected;
                        for (uint32_t index = 0; index < boxes.size(); ++index)
                            if (in[index] && (groups[index] & asked) != 0 &&
                                boxes[index].overlaps(around(at)))
                                expected.push_back(index);
                        ASSERT_EQ(answer, expected) << "turn " << turn << " asked " << asked;
                    }
                }
            }
        }
    }
}

// A push can bring another collider of the pushed body within reach of the collider that pushed it, in the
// same step: a planet pushes a ship's hull out, and the ship's wing, below the planet's bounds before, now
// touches it.
Journal pushOntoAWing(bool everyPair) {
    testing_support::TestEngine test;
    Engine& world = test.engine();
    world.physics().setTestEveryPair(everyPair);
    Journal journal;
    engine_tests::addBall(world, "Planet", {0, 0, 0}, 5.0f).gameObject().addComponent<EventLog>(journal);
    GameObject& ship = engine_tests::addBall(world, "Hull", {0, 3.8f, 0}, 1.0f).gameObject();
    ship.addComponent<engine::Rigidbody>();
    GameObject& wing = engine_tests::addBall(world, "Wing", {0, 0, 0}, 0.4f).gameObject();
    wing.setParent(&ship, false);
    wing.transform().setLocalPosition({3.0f, -10.3f, 0});
    wing.addComponent<EventLog>(journal);
    world.tick(Engine::kFixedStep);
    return journal;
}

TEST(BroadPhase, APushBringsTheBodysOtherCollidersIntoReachAtOnce) {
    const Journal broad = pushOntoAWing(false);
    EXPECT_EQ(broad, pushOntoAWing(true));
    ASSERT_EQ(broad.size(), 3u);
    EXPECT_EQ(broad[1].substr(0, 30), "@1 Planet collision enter Wing");
}

// A crowd's parts that ask after one another test only what lies near the crowd, while no push moves a box;
// one pushed out of the crowd must still meet, in the same step, a collider that lay beyond it.
Journal pushOutOfACrowd(bool everyPair) {
    testing_support::TestEngine test;
    Engine& world = test.engine();
    world.physics().setTestEveryPair(everyPair);
    Journal journal;
    for (int i = 0; i < 10; ++i) {
        GameObject& member =
            engine_tests::addBall(world, "Member" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0},
                                  0.5f, engine::kLayerAI)
                .gameObject();
        member.addComponent<engine::Rigidbody>();
        member.addComponent<EventLog>(journal);
    }
    // Member 5 lies deep in the rock, which pushes it down by 1 onto the ledge below the crowd.
    engine_tests::addBall(world, "Rock", {15.0f, 1.2f, 0}, 1.7f, engine::kLayerPlanet);
    engine_tests::addBall(world, "Ledge", {15.0f, -1.9f, 0}, 0.5f, engine::kLayerPlanet);
    world.tick(Engine::kFixedStep);
    return journal;
}

TEST(BroadPhase, APartPushedOutOfACrowdMeetsWhatLayBeyondItAtOnce) {
    const Journal broad = pushOutOfACrowd(false);
    EXPECT_EQ(broad, pushOutOfACrowd(true));
    ASSERT_EQ(broad.size(), 2u);
    EXPECT_EQ(broad[0].substr(0, 32), "@1 Member5 collision enter Rock ");
    EXPECT_EQ(broad[1].substr(0, 33), "@1 Member5 collision enter Ledge ");
}

// The grid keeps a collider's box from step to step while its shape stays; a new layer alone must still
// change whom it meets.
Journal turnLayers(bool everyPair) {
    testing_support::TestEngine test;
    Engine& world = test.engine();
    world.physics().setTestEveryPair(everyPair);
    Journal journal;
    // The ship first, so that it is the one whose query must find the mover by the mover's group.
    engine_tests::addBall(world, "Ship", {1.5f, 0, 0}, 1.0f, engine::kLayerPlayer)
        .gameObject()
        .addComponent<EventLog>(journal);
    GameObject& mover = engine_tests::addBall(world, "Mover", {0, 0, 0}, 1.0f, engine::kLayerAI).gameObject();
    mover.addComponent<engine::Rigidbody>();
    for (const int layer : {engine::kLayerAI, engine::kLayerPlanet, engine::kLayerPlanet, engine::kLayerAI}) {
        mover.layer = layer;
        world.tick(Engine::kFixedStep);
    }
    return journal;
}

TEST(BroadPhase, AColliderThatChangesLayerMeetsByItsNewLayerAtOnce) {
    const Journal broad = turnLayers(false);
    EXPECT_EQ(broad, turnLayers(true));
    ASSERT_EQ(broad.size(), 2u);
    EXPECT_EQ(broad[0].substr(0, 30), "@2 Ship collision enter Mover ");
    EXPECT_EQ(broad[1], "@4 Ship collision exit Mover ");
}

}  // namespace
