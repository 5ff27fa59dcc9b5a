// Each hook reaches the components whose class overrides it, also through a base class, a copy or a
// template, and no other.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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

}  // namespace
