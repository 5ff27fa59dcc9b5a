/*
 * Reads files through a helper component that answers by callback on a later engine frame, with a
 * code, the requested name and either the text or the error. The fixture tags each callback with
 * its caller and collects the answers in one list, so overlapping requests can be told apart and
 * repeated answers would show.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "state/FileHelper.h"
#include "support/TestEngine.h"

namespace {

using Answer = std::tuple<int, std::string, std::string>;

class FileHelperTest : public ::testing::Test {
protected:
    // Declared before the engine, so it is built first and destroyed last and captures the whole
    // of the engine's life.
    engine::LogCapture log;
    testing_support::TestEngine game;
    FileHelper& helper = game.engine().createObject("SDK").addComponent<FileHelper>();
    std::vector<Answer> answers;

    // The callback keeps its own copy of the tag but points back at the fixture, so it must not
    // outlive the test.
    FileHelper::Callback record(std::string caller) {
        return [this, caller](int code, const std::string& name, const std::string& text) {
            answers.emplace_back(code, caller + ":" + name, text);
        };
    }
    void nextFrame() { game.engine().tick(engine::Engine::kHeadlessStep); }
};

TEST_F(FileHelperTest, AnswersEachOverlappingRequestOnceAFrameLater) {
    EXPECT_EQ(FileHelper::instance, &helper);
    game.writeAsset("StreamingAssets/Ads_new.android", R"({"ads":[]})");
    game.writeAsset("StreamingAssets/其他.txt", "second");

    helper.ReadFileBy3W("Ads_new.android", record("first"));
    helper.ReadFileBy3W("其他.txt", record("second"));
    EXPECT_TRUE(answers.empty());

    nextFrame();
    EXPECT_EQ(answers, (std::vector<Answer>{{1, "first:Ads_new.android", R"({"ads":[]})"},
                                            {1, "second:其他.txt", "second"}}));
    // A second frame with no new request must leave the count at two: an answered request is not
    // answered again.
    nextFrame();
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(FileHelperTest, AMissingFileAnswersCodeTwoWithTheError) {
    helper.ReadFileBy3W("Ads_new.android", record("caller"));
    nextFrame();
    ASSERT_EQ(answers.size(), 1u);
    const auto& [code, name, error] = answers[0];
    EXPECT_EQ(code, 2);
    EXPECT_EQ(name, "caller:Ads_new.android");
    EXPECT_NE(error.find("StreamingAssets/Ads_new.android"), std::string::npos) << error;
    EXPECT_TRUE(log.contains("Ads_new.android is error : " + error));
}

}  // namespace
