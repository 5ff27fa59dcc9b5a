/*
 * Runs the loading screen headless from its first frame and checks the bar, the dots and the
 * hand-over to the main scene. The fixture writes the text table before the game starts, then
 * finds the screen's component afresh on each call. The tests move time on by single ticks or by
 * run, so the expected fills follow from the frames counted so far.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "state/PlayerDataGame.h"
#include "ui/Loading.h"

namespace {

using player_data::PlayerGame;

constexpr const char* kTexts = R"(<Root><UI>
<row ID="loading" Chinese="加载中" English="Loading"/>
<row ID="loading2" Chinese="提示" English="Tip: planets pay"/>
</UI></Root>)";

struct LoadingGame : PlayerGame {
    LoadingGame() { test.writeAsset("Xml/文本表.xml", kTexts); }
    Loading& screen() { return *engine().find("Loading")->getComponent<Loading>(); }
    std::string text() { return engine::componentOf<engine::Text>(screen().loadtext)->text; }
    float fill() { return engine::componentOf<engine::Image>(screen().schedule)->fillAmount(); }
};

TEST(Loading, TheBarFillsOverFiveSecondsAndTheDotsCycleUntilTheMainSceneComes) {
    LoadingGame game;
    game.start();  // the first frame: the screen has started
    EXPECT_EQ(engine::componentOf<engine::Text>(game.screen().loadtext2)->text, "Tip: planets pay");
    EXPECT_EQ(game.text(), "Loading.");

    // Each frame's dots over the first 1.1 s: ".", then "..", "...", one frame with none, "." again.
    std::vector<std::string> phases{game.text()};
    // The 65 ticks add to the frame already run by start, which makes 66 frames or 1.1 s. Only
    // changes of text are stored, so the list holds the order of the phases and not their lengths.
    for (int frame = 0; frame < 65; ++frame) {
        game.engine().tick(engine::Engine::kHeadlessStep);
        if (game.text() != phases.back()) phases.push_back(game.text());
    }
    EXPECT_EQ(phases,
              (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
    EXPECT_NEAR(game.fill(), 66.0f / 60 / 5, 1e-4);

    game.run(0.7);
    EXPECT_NEAR(game.fill(), 0.36f, 0.005f);  // 1.8 s
    // The handle is taken while the screen still exists, because screen() dereferences its lookup
    // and could not be used after the scene change.
    const engine::ObjectHandle bar = game.screen().schedule;
    game.run(0.2);
    EXPECT_EQ(game.engine().activeScene(), "MainScene") << "the hub loads it 2 s after it is created";
    EXPECT_FALSE(bar) << "the loading screen went with the first scene";
}

TEST(Loading, TheBarStaysFullOnceFilled) {
    LoadingGame game;
    game.start();
    Loading& screen = game.screen();
    // One step of 1/60 s takes 4.99 to about 5.007, just past the full five seconds, so the fill
    // must stop at 1.
    screen.time_01 = 4.99f;
    game.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_FLOAT_EQ(game.fill(), 1.0f);
    const float time = screen.time_01;
    game.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_FLOAT_EQ(screen.time_01, time) << "past 5 s the time stops counting";
}

}  // namespace
