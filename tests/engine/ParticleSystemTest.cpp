#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/ParticleSystem.h"
#include "engine/Recorder.h"
#include "support/TestEngine.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public ::testing::Test {
protected:
    // Played on awake; the settings made right after addComponent apply to that play.
    ParticleSystem& addSystem(engine::GameObject& object, double rate, double lifetime) {
        auto& particles = object.addComponent<ParticleSystem>();
        particles.rateOverTime = rate;
        particles.startLifetime = lifetime;
        return particles;
    }
    // Ticks until `done` holds (at most `limit` frames) and gives that frame.
    template <class Done>
    int64_t frameWhen(Done done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) game.tick(engine::Engine::kHeadlessStep);
        return game.frameCount();
    }

    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    engine::GameObject& object = game.createObject("Effect");
};

TEST_F(ParticleSystemTest, ANonLoopingSystemEmitsForItsDurationAndStopsWhenItsParticlesHaveRunOut) {
    auto& particles = addSystem(object, 10, 0.5);
    particles.looping = false;
    particles.duration = 1.0;
    particles.burstCount = 2;
    EXPECT_TRUE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), 2);

    std::vector<int> counts;  // at 0.5 s, 1.0 s and 1.4 s
    for (int frame = 1; frame <= 120; ++frame) {
        game.tick(engine::Engine::kHeadlessStep);
        if (frame == 30 || frame == 60 || frame == 84) counts.push_back(particles.particleCount());
        EXPECT_EQ(particles.isEmitting(), frame < 60) << "frame " << frame;
        EXPECT_EQ(particles.isStopped(), frame >= 90) << "frame " << frame;  // 1 s + the lifetime
        EXPECT_NE(particles.isPlaying(), particles.isStopped());
    }
    // The burst dies at 0.5 s; ten a second are born from 0.1 s to 1.0 s.
    EXPECT_EQ(counts, (std::vector<int>{5, 5, 1}));
}

TEST_F(ParticleSystemTest, StopEndsTheEmissionAndTheParticlesAliveRunOut) {
    auto& particles = addSystem(object, 10, 0.5);  // looping
    game.runFor(2.0);
    ASSERT_TRUE(particles.isEmitting());
    EXPECT_EQ(particles.particleCount(), 5);

    particles.stop();
    EXPECT_FALSE(particles.isEmitting());
    EXPECT_TRUE(particles.isPlaying());
    game.runFor(0.25);
    EXPECT_EQ(particles.particleCount(), 3);  // born at 1.8, 1.9 and 2.0 s
    EXPECT_EQ(frameWhen([&] { return particles.isStopped(); }),
              150);  // the last one, born at 2 s, dies at 2.5 s

    particles.play();
    game.runFor(0.35);
    EXPECT_EQ(particles.particleCount(), 3);
    particles.play();  // already emitting: goes on
    EXPECT_EQ(particles.particleCount(), 3);
    particles.clear();
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_TRUE(particles.isEmitting());
    game.runFor(0.1);
    EXPECT_EQ(particles.particleCount(), 1);

    particles.stop(ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(particles.isStopped());
    EXPECT_EQ(particles.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ASystemNotPlayedOnAwakeWaitsForPlay) {
    object.setActive(false);
    auto& particles = addSystem(object, 10, 0.5);
    particles.playOnAwake = false;
    object.setActive(true);
    game.runFor(1.0);
    EXPECT_TRUE(particles.isStopped());
    EXPECT_EQ(particles.particleCount(), 0);
    particles.play();
    EXPECT_TRUE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesDieOldestFirstAlsoOnceTheBufferHasDroppedTheDead) {
    // Played with its settings, so its buffer holds six: the birth at 0.4 s drops the four dead at its front.
    object.setActive(false);
    auto& particles = addSystem(object, 10, 0.25);
    particles.playOnAwake = false;
    particles.burstCount = 3;
    object.setActive(true);
    particles.play();
    std::vector<int> counts;  // every 0.05 s, to 0.6 s
    for (int frame = 1; frame <= 36; ++frame) {
        game.tick(engine::Engine::kHeadlessStep);
        if (frame % 3 == 0) counts.push_back(particles.particleCount());
    }
    // The burst dies at 0.25 s, each of the rate 0.25 s after its birth at 0.1 s, 0.2 s...
    EXPECT_EQ(counts, (std::vector<int>{3, 4, 4, 5, 2, 3, 2, 3, 2, 3, 2, 3}));
}

TEST_F(ParticleSystemTest, TheStopActionRunsWhenTheSystemHasStopped) {
    struct Case {
        const char* name;
        ParticleSystem::StopAction action;
        bool activeAfter;
        bool aliveAfter;
    };
    const Case cases[] = {
        {"none", ParticleSystem::StopAction::None, true, true},
        {"disable", ParticleSystem::StopAction::Disable, false, true},
        {"destroy", ParticleSystem::StopAction::Destroy, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& effect = game.createObject(c.name);
        auto& particles = addSystem(effect, 10, 0.2);
        particles.looping = false;
        particles.duration = 0.3;
        particles.stopAction = c.action;
        // Updated after the system: sees whether the object is still there in the frame the system stops.
        engine_tests::Recorder::Journal journal;
        auto& watcher = effect.addComponent<engine_tests::Recorder>(journal, c.name);
        std::optional<bool> destroyedInThatFrame;
        watcher.whenUpdated = [&](engine_tests::Recorder&) {
            if (particles.isStopped()) destroyedInThatFrame = effect.isDestroyed();
        };
        const auto handle = effect.handle();
        const int64_t start = game.frameCount();

        game.runFor(0.5 - engine::Engine::kHeadlessStep);  // the last particle, born at 0.3 s, lives to 0.5 s
        EXPECT_TRUE(effect.activeSelf());
        EXPECT_FALSE(destroyedInThatFrame.has_value());
        game.tick(engine::Engine::kHeadlessStep);
        EXPECT_EQ(game.frameCount() - start, 30);
        EXPECT_EQ(static_cast<bool>(handle), c.aliveAfter);
        if (c.aliveAfter) {
            EXPECT_EQ(effect.activeSelf(), c.activeAfter);
        }
        if (c.action != ParticleSystem::StopAction::Disable) {
            EXPECT_EQ(destroyedInThatFrame, false);  // the destruction waits for the end of the frame
        }
        if (!handle) continue;
        handle->destroy();  // its watcher must not outlive this case
        game.tick(engine::Engine::kHeadlessStep);
    }
}

}  // namespace
