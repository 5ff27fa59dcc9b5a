/*
 * Drives requests for rewarded videos through two simulated ad networks and checks the code passed
 * to the callback: 1 for a watched video, 2 when none could be shown, 3 when it ended before being
 * watched through. First-network units are tried in list order, with a time-out where the list
 * sets one, and loaded second-network videos step in after failures. AdsGame collects the answers,
 * so a missing, doubled or misordered one shows in a single comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "platform/AdsGame.h"
#include "platform/UABVideoAds.h"
#include "platform/UAdsManager.h"

namespace {

using Answers = std::vector<std::pair<int, std::string>>;

// Units not named fail to load after 1 s.
TEST(AdsWaterfall, EveryRequestIsAnsweredOnceByTheNetworksOutcomes) {
    // Times add up along the unit list. In the late-load case fb0 is given up at 2 s but loads at
    // 3 s while fb1 is still pending, so 1|0 is shown. In the late-failure case fb0 fails at 3 s,
    // and fb1, started at 2 s, loads at 4.5 s, inside its own 4 s limit.
    const struct {
        const char* name;
        const char* networks;
        // Seconds of preloading before the request.
        double wait;
        int code;
        // A log line the answer's road must show.
        const char* road;
    } cases[] = {
        {"nothing loads: 2 after every first-network unit", R"({})", 5, 2, "NO_ADS"},
        {"the best unit is watched", R"({"first": {"fb0": {"load": "loaded", "delay": 0.5}}})", 0, 1,
         "ShowADS : 1|0"},
        {"the best unit is closed early", R"({"first": {"fb0": {"load": "loaded", "show": "closedEarly"}}})",
         0, 3, "ADS_CLOSE_1_0_False"},
        {"the video screen goes away without a close",
         R"({"first": {"fb0": {"load": "loaded", "show": "destroyed"}}})", 0, 3,
         "Rewarded video activity destroyed without being closed first."},
        {"the loaded video fails to show", R"({"first": {"fb0": {"load": "loaded", "show": "failed"}}})", 0,
         2, "ADS_SHOW_FAILED_1"},
        {"a second-network video at tier 0 is shown at the first failure",
         R"({"second": {"ab0": {"load": "loaded", "delay": 0.5}}})", 3, 1, "ShowADS : 2|0"},
        {"a second-network video at tier 1 waits for the second first-network unit",
         R"({"second": {"ab1": {"load": "loaded", "delay": 0.5, "show": "closedEarly"}}})", 4, 3,
         "FB_LOAD_FAILED_1_ERROR"},
        {"a unit abandoned after its time-out that loads late is shown",
         R"({"first": {"fb0": {"load": "loaded", "delay": 3}, "fb1": {"delay": 5}}})", 0, 1, "ShowADS : 1|0"},
        {"a late failure of an abandoned unit leaves the unit being tried alone",
         R"({"first": {"fb0": {"delay": 3}, "fb1": {"load": "loaded", "delay": 2.5}}})", 0, 1,
         "ShowADS : 1|1"},
        {"a unit without time-out is waited for", R"({"first": {"fb2": {"load": "loaded", "delay": 12}}})", 0,
         1, "ShowADS : 1|2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AdsGame game(c.networks);
        game.start();
        game.run(c.wait);
        // The capture begins after the preloading wait, so the expected line has to come from the
        // request itself.
        engine::LogCapture log;
        game.ask("Event");
        // Longer than the slowest case, where fb0 and fb1 fail after 1 s each and fb2 loads 12 s
        // later, at 14 s; the spare time would also reveal a second answer.
        game.run(30);
        EXPECT_EQ(game.answers, (Answers{{c.code, "Event"}}));
        EXPECT_TRUE(log.contains(c.road));
        EXPECT_FALSE(UAdsManager::instance->bShowing);
    }
}

TEST(AdsWaterfall, ASecondRequestWhileOneIsOpenIsAnsweredAtOnceAndLeavesTheFirstItsAnswer) {
    AdsGame game(R"({"first": {"fb0": {"load": "loaded", "delay": 1}}})");
    game.start();
    game.ask("DoubleGold");
    game.ask("LuckyTurn");
    EXPECT_EQ(game.answers, (Answers{{2, "LuckyTurn"}}));
    game.run(5);
    EXPECT_EQ(game.answers, (Answers{{2, "LuckyTurn"}, {1, "DoubleGold"}}));

    // The closed video lets the next request through.
    game.ask("Event");
    game.run(5);
    EXPECT_EQ(game.answers.back(), (std::pair<int, std::string>{1, "Event"}));
}

TEST(AdsWaterfall, WithoutAUnitListEveryRequestIsAnswered2AtOnce) {
    // A null pointer makes AdsGame write no file; the cast gives the braced list one element type,
    // which the loop needs.
    for (const char* adList : {static_cast<const char*>(nullptr), "not json", R"({"adsList": [{}]})"}) {
        SCOPED_TRACE(adList ? adList : "no file");
        AdsGame game("{}", adList);
        game.start();
        game.ask("Event");
        EXPECT_EQ(game.answers, (Answers{{2, "Event"}}));
        game.run(10);
        EXPECT_EQ(game.answers.size(), 1u);
    }
}

TEST(AdsWaterfall, TestDevicesAreNamedOnlyInADevelopmentBuild) {
    AdsGame game("{}");
    game.start();
    EXPECT_TRUE(UABVideoAds::instance->CreateAdRequest().testDevices.empty());
    // The flag takes effect on the next CreateAdRequest, even though the services have already
    // started.
    SDKFuc::instance->isDebug = true;
    EXPECT_FALSE(UABVideoAds::instance->CreateAdRequest().testDevices.empty());
}

}  // namespace
