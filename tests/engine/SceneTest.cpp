// Scenes: a builder per name; loading destroys what was not kept with dontDestroyOnLoad.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

using engine_tests::Recorder;
using testing_support::TestEngine;

// Starts from a scene with one object to keep and one to lose, both writing to the same journal,
// so the order of teardown, building and hooks can be read from one list.
class SceneLoad : public testing::Test {
protected:
    SceneLoad() {
        // The builder notes the active scene as it runs, which shows that the name has changed
        // before the new objects are made.
        engine.registerScene("Battle", [this](engine::Engine& e) {
            journal.push_back("build Battle, active scene " + e.activeScene());
            e.createObject("enemy").addComponent<Recorder>(journal, "enemy");
        });
        auto& keeper = engine.createObject("keeper");
        keeper.dontDestroyOnLoad();
        engine.createObject("keeper child", &keeper);
        keeperRecorder = &keeper.addComponent<Recorder>(journal, "keeper");
        engine.createObject("menu").addComponent<Recorder>(journal, "menu");
        // Drops the "created" lines of the setup, so the tests see just what loading and ticking
        // add.
        journal.clear();
    }

    TestEngine test;
    engine::Engine& engine = test.engine();
    Recorder::Journal journal;
    Recorder* keeperRecorder = nullptr;
};

// The load asked for in the keeper's update waits: the menu still gets its update in frame 1 and
// is destroyed after it. The enemy is created in that same frame but starts in frame 2.
TEST_F(SceneLoad, InsideAFrameHappensAtTheEndOfTheFrame) {
    keeperRecorder->whenUpdated = [this](Recorder& self) {
        if (self.frame() == 1) self.engine().loadScene("Battle");
    };

    engine.tick(engine::Engine::kHeadlessStep);
    engine.tick(engine::Engine::kHeadlessStep);

    const Recorder::Journal expected = {"keeper started @1", "menu started @1",
                                        "keeper update @1",  "menu update @1",
                                        "menu destroyed @1", "build Battle, active scene Battle",
                                        "enemy created @1",  "enemy started @2",
                                        "keeper update @2",  "enemy update @2"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(engine.activeScene(), "Battle");
    EXPECT_EQ(engine.find("menu"), nullptr);
    ASSERT_NE(engine.find("keeper"), nullptr);
    // The child was not marked itself; it stays because its parent was.
    EXPECT_NE(engine.find("keeper")->findChild("keeper child"), nullptr);
}

// With no frame running there is nothing to wait for: the whole change is done when loadScene
// returns, still at frame 0 and without a tick.
TEST_F(SceneLoad, OutsideAFrameHappensAtOnce) {
    engine.loadScene("Battle");

    EXPECT_EQ(journal, (Recorder::Journal{"menu destroyed @0", "build Battle, active scene Battle",
                                          "enemy created @0"}));
    EXPECT_NE(engine.find("enemy"), nullptr);
    EXPECT_NE(engine.find("keeper"), nullptr);
}

TEST_F(SceneLoad, AnUnknownSceneIsLoggedAndChangesNothing) {
    engine::LogCapture log;
    engine.loadScene("Battle");
    // Cleared after a good load, so an empty journal later means the failed load neither destroyed
    // nor built a recorded object.
    journal.clear();

    engine.loadScene("Nowhere");

    EXPECT_TRUE(log.contains("no scene named Nowhere"));
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.activeScene(), "Battle");
    EXPECT_NE(engine.find("enemy"), nullptr);
}

}  // namespace
