#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/files/DataFolder.h"
#include "platform/CAdsManager.h"
#include "state/StartupScene.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// The shipped game and its shipped ad networks in the real frame loop: a reward asked for in the main scene
// is answered once, and the answer is in the game's log.
TEST(RewardVideoGame, ARewardAskedInTheMainSceneIsAnsweredAndLogged) {
    TestEngine::Options options;
    options.assetsDir = testing_support::shippedAssets();
    options.logToFile = true;
    TestEngine game(options);
    RegisterGameScenes(game.engine());
    game.engine().loadScene("StartScene");
    game.engine().runFor(3);
    ASSERT_EQ(game.engine().activeScene(), "MainScene");

    std::vector<std::pair<int, std::string>> answers;
    CAdsManager::instance->ClickVideoAds(
        "Event", [&](int code, const std::string& msg) { answers.emplace_back(code, msg); });
    game.engine().runFor(30);

    EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{1, "Event"}}));
    const std::string log = game.engine().dataFolder().read("idleshooter.log").value_or("");
    EXPECT_NE(log.find("ADS_ANSWER_1_Event"), std::string::npos);
}

}  // namespace
