// When a handle reads as gone: once its object is destroyed, whoever takes the object's place after it,
// also when the object outlives its place or its engine; and when the engine's lists of components and
// the physics world drop a component: once its object is let go, whoever takes its slot after it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Camera.h"
#include "support/TestEngine.h"

namespace {

using engine_tests::addBall;
using testing_support::TestEngine;

// Takes its object's handle in the removal hook, when the object is destroyed but not let go yet.
class TakesHandleWhenDestroyed : public engine::Component {
public:
    explicit TakesHandleWhenDestroyed(engine::ObjectHandle& taken) : taken_(taken) {}
    void destroyed() override { taken_ = gameObject().handle(); }

private:
    engine::ObjectHandle& taken_;
};

std::vector<engine::GameObject*> makeObjects(engine::Engine& engine, const std::string& prefix, int count) {
    std::vector<engine::GameObject*> made;
    for (int i = 0; i < count; ++i) made.push_back(&engine.createObject(prefix + std::to_string(i)));
    return made;
}

std::vector<engine::ObjectHandle> handlesOf(const std::vector<engine::GameObject*>& objects) {
    std::vector<engine::ObjectHandle> handles;
    for (auto* object : objects) handles.push_back(object->handle());
    return handles;
}

std::vector<engine::GameObject*> gone(size_t count) {
    return std::vector<engine::GameObject*>(count, nullptr);
}

// Every handle reads as its own object, or as gone when it is none.
void expectHandles(const std::vector<engine::ObjectHandle>& handles,
                   const std::vector<engine::GameObject*>& objects) {
    ASSERT_EQ(handles.size(), objects.size());
    for (size_t i = 0; i < handles.size(); ++i) {
        EXPECT_EQ(handles[i].get(), objects[i]) << "handle " << i;
        EXPECT_EQ(static_cast<bool>(handles[i]), objects[i] != nullptr) << "handle " << i;
    }
}

TEST(Liveness, HandlesOfObjectsLetGoStayGoneOnceOthersTakeTheirPlaces) {
    TestEngine test;
    auto& engine = test.engine();
    expectHandles({engine::ObjectHandle()}, {nullptr});
    auto old = makeObjects(engine, "old", 6);
    const auto oldHandles = handlesOf(old);
    engine::ObjectHandle takenWhenDestroyed = old[0]->handle();
    old[0]->addComponent<TakesHandleWhenDestroyed>(takenWhenDestroyed);
    // One is kept past its letting go, as a scene's loading keeps the objects it destroys meanwhile.
    std::shared_ptr<engine::GameObject> kept;
    for (const auto& object : engine.objects())
        if (object.get() == old[1]) kept = object;
    for (auto* object : old) object->destroy();
    expectHandles(oldHandles, old);  // destroyed at the end of the frame

    engine.tick(engine::Engine::kHeadlessStep);
    expectHandles(oldHandles, gone(old.size()));
    EXPECT_FALSE(takenWhenDestroyed);
    EXPECT_TRUE(kept->isDestroyed());
    const engine::ObjectHandle keptLater = kept->handle();
    EXPECT_FALSE(keptLater);

    // New objects take the places the old ones left; the old handles still read as gone.
    auto fresh = makeObjects(engine, "new", 8);
    const auto freshHandles = handlesOf(fresh);
    expectHandles(freshHandles, fresh);
    expectHandles(oldHandles, gone(old.size()));
    EXPECT_FALSE(keptLater);
    EXPECT_FALSE(kept->handle());
    // And once those are destroyed too, and others take the places again.
    for (auto* object : fresh) object->destroy();
    engine.tick(engine::Engine::kHeadlessStep);
    const auto third = makeObjects(engine, "third", 8);
    expectHandles(handlesOf(third), third);
    expectHandles(freshHandles, gone(fresh.size()));
    expectHandles(oldHandles, gone(old.size()));
}

// A call asked of a component whose object was let go, while a reference elsewhere keeps the object, would
// find its owner freed when due.
TEST(Liveness, AComponentOfAnObjectLetGoSchedulesNoCalls) {
    TestEngine test;
    auto& engine = test.engine();
    auto& object = engine.createObject("kept");
    auto& component = object.addComponent<engine::Component>();
    std::shared_ptr<engine::GameObject> kept = engine.objects().back();
    object.destroy();
    engine.tick(engine::Engine::kHeadlessStep);
    int calls = 0;
    component.invoke("late", 0.5, [&] { ++calls; });
    component.invokeRepeating("again", 0.0, 0.1, [&] { ++calls; });
    EXPECT_FALSE(component.isInvoking("late"));
    kept.reset();
    engine.runFor(1.0);
    EXPECT_EQ(calls, 0);
}

TEST(Liveness, ObjectsOfASceneLeftReadAsGoneWhileTheNextSceneIsBuilt) {
    TestEngine test;
    auto& engine = test.engine();
    auto& root = engine.createObject("old root");
    auto& child = engine.createObject("old child", &root);
    auto& persistent = engine.createObject("kept");
    persistent.dontDestroyOnLoad();
    const auto oldHandles = handlesOf({&root, &child, &persistent});
    std::vector<engine::ObjectHandle> seenInBuilder;
    std::vector<engine::GameObject*> built;
    engine.registerScene("Next", [&](engine::Engine& e) {
        // The old objects are let go but not freed yet; the new ones take their places.
        built = makeObjects(e, "built", 4);
        seenInBuilder = oldHandles;
        seenInBuilder.push_back(root.handle());
        seenInBuilder.push_back(child.handle());
    });
    engine.loadScene("Next");
    expectHandles(seenInBuilder, {nullptr, nullptr, &persistent, nullptr, nullptr});
    expectHandles(oldHandles, {nullptr, nullptr, &persistent});
    expectHandles(handlesOf(built), built);
}

TEST(Liveness, HandlesOfAnEngineEndedStayGoneInTheNext) {
    TestEngine test;
    auto first = makeObjects(test.engine(), "first", 5);
    first[4]->destroy();
    test.engine().tick(engine::Engine::kHeadlessStep);
    first.pop_back();
    first[3]->destroy();  // destroyed when the engine ends, before its frame's end
    const auto firstHandles = handlesOf(first);
    std::shared_ptr<engine::GameObject> kept = test.engine().objects().front();

    test.restart();
    expectHandles(firstHandles, gone(first.size()));
    EXPECT_TRUE(kept->isDestroyed());
    EXPECT_FALSE(kept->handle());
    const auto second = makeObjects(test.engine(), "second", 8);
    const auto secondHandles = handlesOf(second);
    expectHandles(secondHandles, second);
    expectHandles(firstHandles, gone(first.size()));
    EXPECT_FALSE(kept->handle());

    test.restart();
    expectHandles(secondHandles, gone(second.size()));
}

// The triggers its object meets and leaves, by their objects' names.
class TriggerLog : public engine::Component {
public:
    std::vector<std::string> entered;
    std::vector<std::string> exited;
    void onTriggerEnter(engine::Collider& other) override { entered.push_back(other.gameObject().name()); }
    void onTriggerExit(engine::Collider& other) override { exited.push_back(other.gameObject().name()); }
};

engine::SphereCollider& addTrigger(engine::Engine& engine, const std::string& name, const glm::vec3& at) {
    auto& ball = addBall(engine, name, at, 1.0f);
    ball.isTrigger = true;
    return ball;
}

TEST(Liveness, ComponentsOfObjectsLetGoAreLeftOutOnceNewOnesTakeTheirSlots) {
    TestEngine test;
    auto& engine = test.engine();
    auto& oldCamera = engine.createObject("old camera");
    oldCamera.setTag("MainCamera");
    auto& camera = oldCamera.addComponent<engine::Camera>();
    auto& middle = addBall(engine, "old middle", {0, 0, 0}, 1.0f);
    auto& mover = addBall(engine, "mover", {0, 0, 10}, 1.0f);
    mover.gameObject().addComponent<engine::Rigidbody>();
    auto& heard = mover.gameObject().addComponent<TriggerLog>();
    auto& touched = addTrigger(engine, "old touched", {0, 0, 11.5f});
    engine.tick(engine::Engine::kFixedStep);
    EXPECT_EQ(engine::Camera::main(), &camera);
    EXPECT_EQ(heard.entered, std::vector<std::string>{"old touched"});

    for (auto* object : {&oldCamera, &middle.gameObject(), &touched.gameObject()}) object->destroy();
    engine.tick(engine::Engine::kFixedStep);
    // The new components take the slots of the old ones.
    auto& newTouched = addTrigger(engine, "new touched", {0, 0, 11.5f});
    auto& aside = addBall(engine, "new aside", {0, 5, 0}, 1.0f);
    auto& newCamera = engine.createObject("new camera").addComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), nullptr);
    EXPECT_FALSE(engine.physics().raycast({{-5, 0, 0}, {1, 0, 0}}));
    EXPECT_EQ(engine.physics().overlapSphere({0, 0, 0}, 0.5f), std::vector<engine::Collider*>{});
    EXPECT_EQ(engine.physics().overlapSphere({0, 5, 0}, 0.5f), std::vector<engine::Collider*>{&aside});
    newCamera.gameObject().setTag("MainCamera");
    EXPECT_EQ(engine::Camera::main(), &newCamera);

    // The pair with the old ball ended without a word; the new ball in its place begins a new one.
    engine.tick(engine::Engine::kFixedStep);
    EXPECT_EQ(heard.entered, (std::vector<std::string>{"old touched", "new touched"}));
    EXPECT_EQ(heard.exited, std::vector<std::string>{});
    EXPECT_EQ(engine.physics().overlapSphere({0, 0, 12.0f}, 0.2f),
              std::vector<engine::Collider*>{&newTouched});
}

// Asks for the main camera from its destructor, which reads the engine's list of cameras.
class AsksForTheMainCameraWhenFreed : public engine::Component {
public:
    AsksForTheMainCameraWhenFreed(bool& asked, engine::Camera*& found) : asked_(asked), found_(found) {}
    ~AsksForTheMainCameraWhenFreed() override {
        asked_ = true;
        found_ = engine::Camera::main();
    }

private:
    bool& asked_;
    engine::Camera*& found_;
};

TEST(Liveness, ListsOfComponentsLeaveOutThoseFreedWhileTheEngineEnds) {
    TestEngine test;
    for (int i = 0; i < 3; ++i) {
        auto& object = test.engine().createObject("camera " + std::to_string(i));
        object.setTag("MainCamera");
        object.addComponent<engine::Camera>();
    }
    bool asked = false;
    engine::Camera* found = nullptr;
    test.engine().createObject("asker").addComponent<AsksForTheMainCameraWhenFreed>(asked, found);
    test.restart();  // the cameras' objects are freed first
    EXPECT_TRUE(asked);
    EXPECT_EQ(found, nullptr);
}

}  // namespace
