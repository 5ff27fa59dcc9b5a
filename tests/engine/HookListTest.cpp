// Each hook reaches the components whose class overrides it, also through a base class, a copy or a
// template, and no other.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Dice.h"
#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/input/InputEvent.h"
#include "support/TestEngine.h"

namespace {

using Journal = std::vector<std::string>;

// Steps in the physics only.
class Stepper : public engine::Component {
public:
    explicit Stepper(Journal& journal) : journal_(journal) {}
    void fixedUpdate(float) override { note("fixedUpdate"); }
    std::shared_ptr<engine::Component> clone() const override { return std::make_shared<Stepper>(journal_); }

protected:
    void note(const std::string& hook) { journal_.push_back(gameObject().name() + " " + hook); }
    Journal& journal_;
};

// Inherits the physics step and adds the frame and the key.
class Walker : public Stepper {
public:
    using Stepper::Stepper;
    void update(float) override { note("update"); }
    void onKey(engine::Key) override { note("onKey"); }
    std::shared_ptr<engine::Component> clone() const override { return std::make_shared<Walker>(journal_); }
};

TEST(HookLists, InheritedAndCopiedOverridesAreCalledAndOnlyThose) {
    testing_support::TestEngine test;
    auto& engine = test.engine();
    Journal journal;
    auto& stepper = engine.createObject("stepper");
    stepper.addComponent<Stepper>(journal);
    auto& walker = engine.createObject("walker");
    walker.addComponent<Walker>(journal);
    engine.instantiate(walker).setName("copy");
    engine.tick(engine::Engine::kFixedStep);  // starts
    journal.clear();

    engine.input().pressKey(engine::Key::A);
    engine.tick(engine::Engine::kFixedStep);

    const Journal expected{"stepper fixedUpdate", "walker fixedUpdate", "copy fixedUpdate", "walker onKey",
                           "copy onKey",          "walker update",      "copy update"};
    EXPECT_EQ(journal, expected);
}

// A walker that leaves its frame hook out: the engine never calls it, on the original or a copy, and still
// calls the others. (The override notes a call, so that one shows.)
class Sitter : public Walker {
public:
    explicit Sitter(Journal& journal) : Walker(journal) { leaveOutHook(engine::ComponentHook::Update); }
    std::shared_ptr<engine::Component> clone() const override { return std::make_shared<Sitter>(*this); }
};

TEST(HookLists, AHookLeftOutIsNeverCalledAndTheOthersAre) {
    testing_support::TestEngine test;
    auto& engine = test.engine();
    Journal journal;
    auto& sitter = engine.createObject("sitter");
    sitter.addComponent<Sitter>(journal);
    engine.instantiate(sitter).setName("copy");
    engine.createObject("walker").addComponent<Walker>(journal);
    engine.tick(engine::Engine::kFixedStep);  // starts
    journal.clear();

    engine.input().pressKey(engine::Key::A);
    engine.tick(engine::Engine::kFixedStep);

    const Journal expected{"sitter fixedUpdate", "copy fixedUpdate", "walker fixedUpdate", "sitter onKey",
                           "copy onKey",         "walker onKey",     "walker update"};
    EXPECT_EQ(journal, expected);
}

TEST(HookLists, AComponentHiddenByAParentAndShownAgainRunsAgain) {
    testing_support::TestEngine test;
    auto& engine = test.engine();
    Journal journal;
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent);
    child.addComponent<Walker>(journal);
    engine.tick(engine::Engine::kFixedStep);
    journal.clear();

    parent.setActive(false);
    engine.tick(engine::Engine::kFixedStep);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    auto& other = engine.createObject("other");
    child.setParent(&other);
    EXPECT_TRUE(child.activeInHierarchy());
    engine.tick(engine::Engine::kFixedStep);
    EXPECT_EQ(journal, (Journal{"child fixedUpdate", "child update"}));
}

TEST(HookLists, APassFollowsTheFlagsOfTheMomentAndASlotLetGoServesTheNextComponent) {
    testing_support::TestEngine test;
    auto& engine = test.engine();
    engine_tests::Recorder::Journal journal;
    auto& first = engine.createObject("first").addComponent<engine_tests::Recorder>(journal, "first");
    auto& second = engine.createObject("second").addComponent<engine_tests::Recorder>(journal, "second");
    engine.tick(engine::Engine::kHeadlessStep);
    journal.clear();

    // Disabled by an earlier update of the same pass, then enabled again.
    first.whenUpdated = [&](engine_tests::Recorder&) { second.setEnabled(false); };
    engine.tick(engine::Engine::kHeadlessStep);
    first.whenUpdated = nullptr;
    second.setEnabled(true);
    engine.tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(journal,
              (engine_tests::Recorder::Journal{"first update @2", "first update @3", "second update @3"}));
    journal.clear();

    // The first is let go at the end of its last frame; the components added next take its slot, one of
    // them on a hidden object.
    first.gameObject().destroy();
    engine.tick(engine::Engine::kHeadlessStep);
    auto& hidden = engine.createObject("hidden");
    hidden.setActive(false);
    hidden.addComponent<engine_tests::Recorder>(journal, "hidden");
    engine.createObject("shown").addComponent<engine_tests::Recorder>(journal, "shown");
    engine.tick(engine::Engine::kHeadlessStep);
    hidden.setActive(true);
    engine.tick(engine::Engine::kHeadlessStep);
    const engine_tests::Recorder::Journal expected{
        "first update @4",   "second update @4", "first destroyed @4", "shown created @4",
        "shown started @5",  "second update @5", "shown update @5",    "hidden created @5",
        "hidden started @6", "second update @6", "hidden update @6",   "shown update @6"};
    EXPECT_EQ(journal, expected);
}

// What is let go leaves the lists with the others in creation order: the first and last entries, scattered
// ones, a parent's child, a component added to an old object after newer ones, one a removal hook added to
// its dying object; then new ones go after those left, and go in turn.
TEST(HookLists, WhatIsLetGoLeavesTheOthersInCreationOrder) {
    testing_support::TestEngine test;
    auto& engine = test.engine();
    engine_tests::Recorder::Journal journal;
    std::vector<engine::GameObject*> objects;
    const auto add = [&](engine::GameObject& object, const std::string& label) -> engine_tests::Recorder& {
        auto& recorder = object.addComponent<engine_tests::Recorder>(journal, label);
        recorder.recordFixedSteps = true;
        return recorder;
    };
    for (int i = 0; i < 10; ++i) {
        objects.push_back(&engine.createObject("o" + std::to_string(i)));
        add(*objects.back(), "o" + std::to_string(i));
    }
    add(engine.createObject("child", objects[3]), "child");
    add(*objects[1], "late");
    auto& dying = add(*objects[5], "o5b");
    dying.whenDestroyed = [&](engine_tests::Recorder& self) { add(self.gameObject(), "addedWhileDying"); };
    // Each frame's fixed step and update, by label, both in the same order.
    const auto frame = [&] {
        journal.clear();
        engine.tick(engine::Engine::kFixedStep);
        std::vector<std::string> fixed, updated;
        for (const std::string& line : journal) {
            const auto space = line.find(' ');
            const std::string hook = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
            if (hook == "fixedUpdate") fixed.push_back(line.substr(0, space));
            if (hook == "update") updated.push_back(line.substr(0, space));
        }
        EXPECT_EQ(fixed, updated);
        return updated;
    };
    using Labels = std::vector<std::string>;
    frame();  // starts
    EXPECT_EQ(frame(),
              (Labels{"o0", "o1", "o2", "o3", "o4", "o5", "o6", "o7", "o8", "o9", "child", "late", "o5b"}));

    for (const int i : {0, 3, 5, 9}) objects[i]->destroy();
    frame();
    EXPECT_EQ(frame(), (Labels{"o1", "o2", "o4", "o6", "o7", "o8", "late"}));

    // Asked for by an update: let go at the end of the frame, after the pass.
    engine.find("o2")->getComponent<engine_tests::Recorder>()->whenUpdated = [&](engine_tests::Recorder&) {
        objects[7]->destroy();
        objects[1]->destroy();
    };
    EXPECT_EQ(frame(), (Labels{"o1", "o2", "o4", "o6", "o7", "o8", "late"}));
    engine.find("o2")->getComponent<engine_tests::Recorder>()->whenUpdated = nullptr;
    EXPECT_EQ(frame(), (Labels{"o2", "o4", "o6", "o8"}));

    auto& fresh = engine.createObject("fresh");
    add(fresh, "fresh");
    add(*objects[4], "o4b");
    frame();  // starts
    EXPECT_EQ(frame(), (Labels{"o2", "o4", "o6", "o8", "fresh", "o4b"}));
    objects[4]->destroy();
    fresh.destroy();
    frame();
    EXPECT_EQ(frame(), (Labels{"o2", "o6", "o8"}));
}

// Many components, over several words of run bits, switch one another on and off during a pass: shown and
// hidden (also through a parent and by a new parent), enabled and disabled, destroyed (let go at the frame's
// end, so the list closes up), and new ones added, hidden or not. Each called component checks that it runs
// and that none it passed over since the last call runs; a delayed call after the pass checks those after
// the last called.
class Scene;

class Runner : public engine::Component {
public:
    Runner(Scene& scene, size_t index) : scene_(scene), index_(index) {}
    void update(float) override;

private:
    Scene& scene_;
    size_t index_;
};

class Scene {
public:
    Scene(engine::Engine& engine, uint32_t seed) : engine_(engine), dice_(seed) {}

    void add(engine::GameObject* parent, bool shown) {
        auto& object = engine_.createObject("r" + std::to_string(entries_.size()), parent);
        object.setActive(shown);
        entries_.push_back({object.handle(), &object.addComponent<Runner>(*this, entries_.size())});
    }
    // Whether the component at `index` runs now, read from its flags and its object's.
    bool runs(size_t index) const {
        const Entry& entry = entries_[index];
        const engine::GameObject* object = entry.object.get();  // null once let go: the runner is freed
        return object && !object->isDestroyed() && object->activeInHierarchy() && entry.runner->enabled() &&
               entry.runner->hasStarted();
    }
    // Those passed over since the last call, up to `index`, do not run; `index` does.
    void called(size_t index) {
        for (size_t at = next_; at < index; ++at) EXPECT_FALSE(runs(at)) << "skipped r" << at;
        EXPECT_TRUE(runs(index)) << "called r" << index;
        next_ = index + 1;
        ++calls_;
        act();
    }
    // After the pass: none after the last called runs, of those there when it began.
    void passEnded(size_t listed) {
        for (size_t at = next_; at < listed; ++at) EXPECT_FALSE(runs(at)) << "left out r" << at;
        next_ = 0;
    }
    void frame(engine::Component& checker) {
        const size_t listed = entries_.size();
        checker.invoke("pass ended", 0, [this, listed] { passEnded(listed); });
        engine_.tick(engine::Engine::kHeadlessStep);
    }
    size_t calls() const { return calls_; }

private:
    struct Entry {
        engine::ObjectHandle object;
        Runner* runner;
    };
    engine::GameObject* someObject() {
        const Entry& entry = entries_[static_cast<size_t>(dice_.below(static_cast<int>(entries_.size())))];
        engine::GameObject* object = entry.object.get();
        return object && !object->isDestroyed() ? object : nullptr;
    }
    // One change to some component or object anywhere on the list, before or after the caller.
    void act() {
        engine::GameObject* object = someObject();
        if (!object) return;
        switch (dice_.below(5)) {
            case 0:
                object->setActive(!object->activeSelf());
                break;
            case 1: {
                auto* runner = object->getComponent<Runner>();
                runner->setEnabled(!runner->enabled());
                break;
            }
            case 2:
                if (dice_.chance(0.5f)) object->destroy();
                break;
            case 3:
                if (dice_.chance(0.4f)) add(dice_.chance(0.5f) ? object : nullptr, dice_.chance(0.7f));
                break;
            case 4:
                if (engine::GameObject* parent = someObject();
                    parent && parent != object && !parent->parent())
                    object->setParent(dice_.chance(0.3f) ? nullptr : parent);
                break;
        }
    }

    engine::Engine& engine_;
    engine_tests::Dice dice_;
    std::vector<Entry> entries_;
    size_t next_ = 0;
    size_t calls_ = 0;
};

void Runner::update(float) {
    scene_.called(index_);
}

TEST(HookLists, APassOverManyCallsExactlyThoseThatRunAsTheyChangeDuringIt) {
    for (const uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        testing_support::TestEngine test;
        auto& engine = test.engine();
        auto& checker = engine.createObject("checker").addComponent<engine::Component>();
        Scene scene(engine, seed);
        for (size_t i = 0; i < 300; ++i) scene.add(nullptr, i % 7 != 3);
        for (int frame = 0; frame < 40; ++frame) scene.frame(checker);
        EXPECT_GT(scene.calls(), 2000u);
    }
}

}  // namespace
