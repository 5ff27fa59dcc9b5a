/*
 * Sends the same six reports through the SDKFuc hub under different device languages and compares
 * the JSON lines that end up in the data folder. The hub publishes its static instance on its
 * first engine tick, not when the component is added, and the tests place their reports after or
 * before that tick.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "platform/AnalyticsService.h"
#include "platform/SDKFuc.h"
#include "support/TestEngine.h"

namespace {

using Json = nlohmann::json;
using engine::SystemLanguage;
using testing_support::TestEngine;

// A file that was never written reads as no lines. Reading goes line by line, so the line break
// inside the note label has to be escaped in the file, or parsing its first half would throw and
// fail the test.
std::vector<Json> AnalyticsLines(TestEngine& game) {
    std::vector<Json> lines;
    std::istringstream file(game.engine().dataFolder().read(JsonLinesAnalytics::kFileName).value_or(""));
    for (std::string line; std::getline(file, line);) lines.push_back(Json::parse(line));
    return lines;
}

// One custom event (with a label that needs escaping), one plain event and the three level reports.
void ReportAll(SDKFuc& hub) {
    hub.LogEvent("game1", {{"stage", "3:3"}, {"note", "say \"hi\"\n行"}});
    hub.FireBaseEvent("Video_Click_1");
    hub.StartLevel("1002");
    hub.OutLevel("1002", 0);
    hub.OutLevel("1002", 1);
    hub.OutLevel("1002", 2);
}

const std::vector<Json> kEvents = {
    {{"event", "game1"}, {"labels", {{"stage", "3:3"}, {"note", "say \"hi\"\n行"}}}},
    {{"plainEvent", "Video_Click_1"}}};
// OutLevel turns 0 into finished and both 1 and 2 into failed, hence the two equal entries at the
// end.
const std::vector<Json> kLevelReports = {
    {{"level", "1002"}, {"status", "start"}},
    {{"level", "1002"}, {"status", "finished"}},
    {{"level", "1002"}, {"status", "failed"}},
    {{"level", "1002"}, {"status", "failed"}},
};

TEST(Analytics, ReportsLandAsJsonLinesAndEventsAreDroppedInSimplifiedChinese) {
    const struct {
        SystemLanguage language;
        bool customEvents;
    } cases[] = {{SystemLanguage::English, true},
                 {SystemLanguage::ChineseTraditional, true},
                 {SystemLanguage::ChineseSimplified, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        TestEngine::Options options;
        options.language = c.language;
        TestEngine game(options);
        auto& hub = game.engine().createObject("SDKFuc").addComponent<SDKFuc>();
        game.engine().tick(engine::Engine::kHeadlessStep);
        ASSERT_EQ(SDKFuc::instance, &hub);
        EXPECT_EQ(hub.NoLogEnvent, !c.customEvents);

        ReportAll(hub);

        std::vector<Json> expected;
        if (c.customEvents) expected = kEvents;
        // Level reports are expected in all three languages, and after the events, since ReportAll
        // sends them in that order.
        expected.insert(expected.end(), kLevelReports.begin(), kLevelReports.end());
        EXPECT_EQ(AnalyticsLines(game), expected);
    }
}

TEST(Analytics, NothingIsReportedBeforeTheHubHasStarted) {
    TestEngine game;
    auto& hub = game.engine().createObject("SDKFuc").addComponent<SDKFuc>();
    // No tick has run yet, so the hub exists as a component but has not started.
    EXPECT_EQ(SDKFuc::instance, nullptr);

    ReportAll(hub);

    EXPECT_FALSE(game.engine().dataFolder().exists(JsonLinesAnalytics::kFileName));
}

}  // namespace
