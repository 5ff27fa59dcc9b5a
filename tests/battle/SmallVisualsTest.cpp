/*
 * Checks the planet's decorations and a few small visual components by stepping an engine by hand
 * and reading the resulting scene back. The Decorations fixture runs a whole battle on planet
 * 1003, with empty templates standing in as decoration models. The SelfRunning fixture uses a bare
 * test engine and builds its objects from JSON templates that name their components by kind. Where
 * a test depends on chance it installs a seeded random source first, so its counts and bounds
 * repeat from run to run.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleGame.h"
#include "battle/Decorativestar.h"
#include "battle/Fps_Display.h"
#include "battle/VisualKinds.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/scene/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "support/TestEngine.h"

namespace {

// The placed decorations of the planet by kind, once the frame's removals are done.
struct Placed {
    int stars = 0;
    int stones = 0;
};

// Destroyed children are skipped because they can still be listed until a frame removes them, and
// children without a source are left out too. Each name test adds 0 or 1 to its counter.
Placed PlacedOn(const engine::GameObject& planet) {
    Placed placed;
    for (const engine::GameObject* child : planet.children()) {
        if (child->isDestroyed() || !child->source()) continue;
        placed.stars += child->name().starts_with("Star");
        placed.stones += child->name().starts_with("Stone");
    }
    return placed;
}

class Decorations : public ::testing::Test {
protected:
    Decorations() {
        // The templates must exist before startOn, whose model load already places decorations. An
        // empty object is enough, since the tests look at names and transforms.
        for (const char* name :
             {"Star_01", "Star_02", "Star_03", "Stone_01", "Stone_02", "Stone_03", "Stone_04"})
            game.test.writeAsset("Prefab/Decoration/" + std::string(name) + ".json", "{}");
        game.startOn(1003);
    }
    battle_game::BattleGame game;
};

TEST_F(Decorations, EveryModelLoadReplacesTheDecorationsWithOneStoneAndAtMostOneStar) {
    EXPECT_EQ(PlacedOn(game.planet().gameObject()).stones, 1);
    // Two loads with no frame between them: if a load left the earlier stone in place, the count
    // below would be 3 rather than 1.
    game.planet().ChangeMesh(1003);
    game.planet().ChangeMesh(1003);
    game.frame();
    const Placed placed = PlacedOn(game.planet().gameObject());
    EXPECT_EQ(placed.stones, 1);
    EXPECT_LE(placed.stars, 1);
    // Behind the planet, spinning.
    const engine::GameObject& stone = *Decorativestar::instance->gstone.get();
    const float behind = stone.transform().position().z - game.planet().gameObject().transform().position().z;
    EXPECT_GE(behind, 10.0f);
    EXPECT_LE(behind, 14.0f);
    // Held by value, so the next frame cannot change it along with the stone.
    const glm::quat before = stone.transform().localRotation();
    game.frame();
    EXPECT_NE(stone.transform().localRotation(), before);
}

// InitStar is called directly, without loading a model or passing a frame. One in five of 1000
// calls is 200, and the tolerance accepts 160 to 240, about three standard deviations either way.
TEST_F(Decorations, AStarComesWithAboutOneModelInFive) {
    game.engine().setRandom(std::make_unique<engine::SeededRandom>(11));
    int stars = 0;
    constexpr int kLoads = 1000;
    for (int i = 0; i < kLoads; ++i) {
        Decorativestar::instance->InitStar();
        stars += Decorativestar::instance->gstar ? 1 : 0;
        EXPECT_TRUE(Decorativestar::instance->gstone);
    }
    EXPECT_NEAR(stars, kLoads / 5, 40);
}

class SelfRunning : public ::testing::Test {
protected:
    SelfRunning() { AddVisualKinds(game.templates().kinds()); }
    // A copy of a template written as `json` (each name once: templates are read once).
    engine::GameObject& copy(const std::string& name, std::string_view json) {
        // The asset is written just before it is instantiated, so the name in the path must match
        // on both lines.
        test.writeAsset("Prefab/" + name + ".json", json);
        return *game.instantiate("Prefab/" + name, glm::vec3(0.0f));
    }
    void run(double seconds) { game.runFor(seconds); }

    testing_support::TestEngine test;
    // Bound to the engine inside `test`, so it has to stay declared after it.
    engine::Engine& game = test.engine();
};

// The state lasts 1.0 s, so the threshold of 1.2 passes falls at 1.2 s: the effect is still there
// at 1.15 s and gone at 1.25 s. The root carries the same two components but has no parent to take
// with it.
TEST_F(SelfRunning, AnEffectGoesWithItsParentOnceItsStateIsOnePointTwoThroughAndARootStays) {
    engine::GameObject& effect = copy("Effect", R"({"children": [{"name": "Anim", "components": [
        {"kind": "Animator", "states": {"Boom": 1.0}}, {"kind": "OnParticleOver", "state": "Boom"}]}]})");
    engine::GameObject& root = copy("Root", R"({"components": [
        {"kind": "Animator", "states": {"Boom": 1.0}}, {"kind": "OnParticleOver", "state": "Boom"}]})");
    // The reference to the effect dangles once it is destroyed; a handle can still be tested and
    // then reads false.
    const engine::ObjectHandle effectHandle = effect.handle();
    const engine::ObjectHandle rootHandle = root.handle();
    effect.findChild("Anim")->getComponent<engine::Animator>()->Play("Boom", 0, 0.0f);
    root.getComponent<engine::Animator>()->Play("Boom", 0, 0.0f);
    run(1.15);
    EXPECT_TRUE(effectHandle);
    run(0.1);
    EXPECT_FALSE(effectHandle);
    EXPECT_TRUE(rootHandle);
}

TEST_F(SelfRunning, MistIsClearAndLetsTouchesThroughAndShakeFlickersBetweenItsBounds) {
    engine::GameObject& mist = copy("Mist", R"({"components": [{"kind": "Image"}, {"kind": "Mist"}]})");
    mist.addComponent<engine::Button>();
    engine::GameObject& shake = copy("Shake", R"({"components": [{"kind": "Image"}, {"kind": "Shake"}]})");
    game.setRandom(std::make_unique<engine::SeededRandom>(3));
    // Each starts at the opposite end of the range, so the first frame already moves them to a
    // real alpha.
    float dimmest = 1, brightest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        game.tick(engine::Engine::kHeadlessStep);
        const float alpha = shake.getComponent<engine::Image>()->color.a;
        dimmest = std::min(dimmest, alpha);
        brightest = std::max(brightest, alpha);
    }
    // Being near both bounds shows two things: the flicker covers the whole range, and it does not
    // leave it by more than 0.06.
    EXPECT_NEAR(dimmest, 0.4f, 0.06f);
    EXPECT_NEAR(brightest, 1.0f, 0.06f);
    const auto& cover = *mist.getComponent<engine::Image>();
    EXPECT_EQ(cover.color.a, 0.0f);
    EXPECT_FALSE(cover.raycastTarget);
    EXPECT_FALSE(mist.getComponent<engine::Button>()->acceptsInput());
}

TEST_F(SelfRunning, TheFrameRateOverlayCountsFramesOverEachTenthOfASecond) {
    auto& fps = game.createObject("Fps_Display").addComponent<Fps_Display>();
    run(0.5);
    EXPECT_NEAR(fps.Fps(), 60.0f, 0.5f);
    const auto labels = game.overlay().labels(game.frameCount());
    // Stops the test here when there is no label, since the lines below read the first one.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "FPS：60.0");
    EXPECT_EQ(labels[0].position, glm::vec2(0.0f, 120.0f));
    EXPECT_EQ(labels[0].fontSize, 40);
    // Labels last for the frame they were given in.
    fps.setEnabled(false);
    game.tick(engine::Engine::kHeadlessStep);
    EXPECT_TRUE(game.overlay().labels(game.frameCount()).empty());
}

}  // namespace
