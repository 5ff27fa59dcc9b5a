// One-shot effects: removed once their particle systems have played out, or after a set time, and spawned
// at once, later, or under a parent.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "battle/ParticleAutoKill.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// A burst at once that has played out after `lifetime` seconds.
std::string burst(double lifetime) {
    // With no steady rate, all five particles start together and die together, so `lifetime` alone
    // decides the end; the 0.1 s duration is shorter than the lifetimes used here. std::to_string
    // writes 0.6 as 0.600000, which is a valid JSON number.
    return R"({"kind": "ParticleSystem", "looping": false, "duration": 0.1, "rateOverTime": 0, "burstCount": 5,
               "startLifetime": )" +
           std::to_string(lifetime) + "}";
}

// Holds an engine and three effect templates: one without particle systems, one with systems that
// end at different times and a looping child, and one that loops for ever. `t` comes first because
// `e` refers to the engine inside it.
struct EffectScene {
    TestEngine t;
    engine::Engine& e = t.engine();
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));

    EffectScene() {
        t.writeAsset("Prefab/Effect/Plain.json", R"({"children": [{"name": "Model"}]})");
        t.writeAsset("Prefab/Effect/Layered.json", R"({"components": [)" + burst(0.6) + R"(],
            "children": [{"name": "Trail", "components": [)" +
                                                       burst(1.0) + R"(]},
                         {"name": "Spark", "components": [{"kind": "ParticleSystem", "looping": true}]}]})");
        t.writeAsset("Prefab/Effect/Looping.json", R"({"components": [{"kind": "ParticleSystem"}]})");
    }
    const engine::Template* load(const char* name) {
        return e.templates().load(std::string("Prefab/Effect/") + name);
    }
    // Runs until `until` seconds of game time.
    void runTo(double until) { e.runFor(until - e.time()); }
};

TEST(ParticleAutoKill, AnEffectWithoutParticleSystemsGoesOnItsFirstFrame) {
    EffectScene s;
    ParticleAutoKill* effect =
        ParticleAutoKill::InitParticleAutoKill("Prefab/Effect/Plain", {1, 2, 3}, s.turned);
    ASSERT_NE(effect, nullptr);
    engine::GameObject& object = effect->gameObject();
    // The object is named after the last part of the template path, which the later tests use to
    // find effects by name.
    EXPECT_EQ(object.name(), "Plain");
    EXPECT_EQ(object.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(object.transform().rotation(), s.turned);
    // Taken before the tick: once the effect has gone, `effect` and `object` refer to a destroyed
    // object and only the handle may be asked.
    const engine::ObjectHandle handle = object.handle();
    s.e.tick(engine::Engine::kHeadlessStep);
    EXPECT_FALSE(handle);
}

TEST(ParticleAutoKill, AnEffectGoesOnceEverySystemStillThereHasStopped) {
    EffectScene s;
    ParticleAutoKill* effect = ParticleAutoKill::InitParticleAutoKill(s.load("Layered"), {}, s.turned);
    ASSERT_NE(effect, nullptr);
    // The effect's own system and those of both children are collected as soon as it is spawned.
    EXPECT_EQ(effect->particleSystems.size(), 3u);
    const engine::ObjectHandle handle = effect->gameObject().handle();
    // The looping spark would keep it for ever; once the spark is gone, the trail decides.
    s.runTo(0.3);
    // The list still names the spark's system after this, so the effect has to pass over a system
    // that no longer exists instead of waiting for it or reading it.
    effect->gameObject().findChild("Spark")->destroy();
    // By now the effect's own system has ended, at 0.6 s, but the trail plays until 1.0 s and
    // keeps the whole effect alive.
    s.runTo(0.9);
    EXPECT_TRUE(handle);
    s.runTo(1.05);
    EXPECT_FALSE(handle);
}

// Whichever system plays longest, its own or a child's, the effect stays until it has stopped.
TEST(ParticleAutoKill, AnEffectStaysWhileItsLongestSystemPlays) {
    struct Case {
        const char* name;
        double own;    // the lifetime of the effect's own system
        double child;  // and of its child's
    };
    // The same two lifetimes swapped: watching just the root, or just the children, would remove
    // the effect at about 0.4 s in one of the cases.
    const Case cases[] = {{"its own system lasts longest", 1.0, 0.4},
                          {"its child's lasts longest", 0.4, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectScene s;
        s.t.writeAsset("Prefab/Effect/Pair.json", R"({"components": [)" + burst(c.own) +
                                                      R"(], "children": [{"name": "Trail", "components": [)" +
                                                      burst(c.child) + R"(]}]})");
        ParticleAutoKill* effect = ParticleAutoKill::InitParticleAutoKill(s.load("Pair"), {}, s.turned);
        ASSERT_NE(effect, nullptr);
        const engine::ObjectHandle handle = effect->gameObject().handle();
        // 0.9 and 1.05 lie on either side of 1.0 s, the longer lifetime in both cases.
        s.runTo(0.9);
        EXPECT_TRUE(handle);
        s.runTo(1.05);
        EXPECT_FALSE(handle);
    }
}

TEST(ParticleAutoKill, AMissingTemplateSpawnsNothingAndSaysSo) {
    EffectScene s;
    // Must exist before the call whose message it is to catch.
    engine::LogCapture log;
    EXPECT_EQ(ParticleAutoKill::InitParticleAutoKill("Prefab/Effect/None", {}, s.turned), nullptr);
    EXPECT_TRUE(log.contains("Prefab/Effect/None"));
    // A null template is accepted by each way of spawning: those that return a pointer give null,
    // the others do nothing.
    EXPECT_EQ(ParticleAutoKill::InitParticleAutoKill(nullptr, {}, s.turned), nullptr);
    ParticleAutoKill::InitParticleKillBy(nullptr, {}, s.turned, 1.0f);
    ParticleAutoKill::InitParticleKillBy(nullptr, {}, s.turned, 0.5f, 1.0f);
    EXPECT_EQ(ParticleAutoKill::InitParticleKillBy(nullptr, s.e.createObject("Parent"), 1.0f), nullptr);
    // Runs past the 0.5 s delay asked for above, so an object left waiting to spawn a null
    // template would have come due.
    s.runTo(1.0);
    EXPECT_EQ(s.e.find("DelayedEffect"), nullptr);
}

TEST(ParticleAutoKill, AnEffectAtAPlaceAppearsAfterItsDelayAndGoesAfterItsKillTime) {
    struct Case {
        const char* name;
        float delay;  // < 0: the overload without a delay
        float killTime;
        double appears;
        double goes;  // 0: stays
    };
    // The time it goes counts from the moment it appears, not from the call: a delay of 0.5 and a
    // kill time of 1.0 give 1.5. A kill time of 0 or below means it is kept.
    const Case cases[] = {
        {"at once, removed later", -1, 0.5f, 0, 0.5},
        {"at once, kept", -1, 0, 0, 0},
        {"later, removed later", 0.5f, 1.0f, 0.5, 1.5},
        {"later, kept", 0.75f, -1, 0.75, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectScene s;
        // The negative delay never reaches the code under test; it only selects the overload that
        // takes none.
        if (c.delay < 0)
            ParticleAutoKill::InitParticleKillBy(s.load("Looping"), {4, 5, 6}, s.turned, c.killTime);
        else
            ParticleAutoKill::InitParticleKillBy(s.load("Looping"), {4, 5, 6}, s.turned, c.delay, c.killTime);
        if (c.appears > 0) {
            // Looks 0.05 s before and after each moment, so that the exact frame does not matter.
            s.runTo(c.appears - 0.05);
            EXPECT_EQ(s.e.find("Looping"), nullptr);
        }
        s.runTo(c.appears + 0.05);
        engine::GameObject* effect = s.e.find("Looping");
        ASSERT_NE(effect, nullptr);
        // An effect spawned at a place belongs to no other object, so nothing else can move it or
        // take it away.
        EXPECT_EQ(effect->parent(), nullptr);
        EXPECT_EQ(effect->transform().position(), glm::vec3(4, 5, 6));
        EXPECT_EQ(effect->transform().rotation(), s.turned);
        // These effects are removed by time alone. Their system loops, so waiting for it to finish
        // would keep them for ever.
        EXPECT_EQ(effect->getComponent<ParticleAutoKill>(), nullptr);
        // No helper object for the delay may remain once the effect itself is there.
        EXPECT_EQ(s.e.find("DelayedEffect"), nullptr);
        const engine::ObjectHandle handle = effect->handle();
        if (c.goes == 0) {
            // Five seconds is far beyond the kill times in the table, enough to show that a kept
            // effect really stays.
            s.runTo(c.appears + 5);
            EXPECT_TRUE(handle);
            continue;
        }
        s.runTo(c.goes - 0.05);
        EXPECT_TRUE(handle);
        s.runTo(c.goes + 0.05);
        EXPECT_FALSE(handle);
    }
}

TEST(ParticleAutoKill, AnEffectUnderAParentGoesAfterItsKillTimeAndLeavesTheParent) {
    // The two values cover both meanings of the kill time: remove after half a second, or keep
    // when it is 0.
    for (const float killTime : {0.5f, 0.0f}) {
        SCOPED_TRACE(killTime);
        EffectScene s;
        engine::GameObject& planet = s.e.createObject("Planet");
        planet.transform().setLocalPosition({0, 0, 40});
        engine::GameObject* effect =
            ParticleAutoKill::InitParticleKillBy(s.load("Looping"), planet, killTime);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->parent(), &planet);
        // Spawned at the parent's origin: the planet is at z = 40 and the effect adds no offset of
        // its own.
        EXPECT_EQ(effect->transform().position(), glm::vec3(0, 0, 40));
        const engine::ObjectHandle handle = effect->handle();
        s.runTo(0.45);
        EXPECT_TRUE(handle);
        s.runTo(0.55);
        // At 0.55 s only the effect with a kill time of 0 may still be there.
        EXPECT_EQ(static_cast<bool>(handle), killTime == 0);
        // Removing the effect must stop at the effect and not take its parent along.
        EXPECT_TRUE(planet.handle());
    }
}

}  // namespace
