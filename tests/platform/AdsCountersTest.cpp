/*
 * Checks the day, total and click counters of UAdsManager by playing rewarded videos through
 * AdsGame's simulated networks and reading the getters between starts. Counters bundles the three
 * values so that one comparison covers them, and the day-number arithmetic is tested on its own.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "platform/AdsGame.h"
#include "platform/UAdsManager.h"

namespace {

using engine::DateTime;

struct Counters {
    int dayAds, adsCount, adsClick;
    bool operator==(const Counters&) const = default;
};

Counters Stored() {
    const UAdsManager& manager = *UAdsManager::instance;
    return {manager.GetDayAds(), manager.GetAdsCount(), manager.GetAdsClick()};
}

TEST(AdsCounters, SurviveARestartAndTheDayCountStartsOverAtMidnightUtc) {
    AdsGame game(R"({"first": {"fb0": {"load": "loaded"}}, "second": {}})",
                 R"({"adsList": [{"adIdList": [{"adId": "fb0", "loadingTime": 2}]}, {}]})");
    const struct {
        const char* name;
        std::optional<DateTime> restartAt;
        Counters atStart;
        int watched;
        Counters after;
    } steps[] = {
        {"the first start", std::nullopt, {0, 0, 0}, 2, {2, 2, 2}},
        {"past noon of the same day", DateTime::fromCivil(2026, 3, 14, 13, 0, 0), {2, 2, 2}, 1, {3, 3, 3}},
        {"the next day", DateTime::fromCivil(2026, 3, 15, 0, 30, 0), {0, 3, 3}, 1, {1, 4, 4}},
    };
    // The steps share one game, so counts carry over: two videos give 2, 2, 2, a third on the same
    // day gives 3, 3, 3, and after midnight the day count drops to 0 while the others stay at 3.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.restartAt) {
            testing_support::TestEngine::Options options;
            options.start = *step.restartAt;
            game.test.restart(options);
        }
        game.start();
        EXPECT_EQ(Stored(), step.atStart);
        for (int i = 0; i < step.watched; ++i) {
            game.ask("DoubleGold");
            // Five seconds let the video load and close; a request made while one is still open
            // would be answered 2 and break the final list of answers.
            game.run(5);
        }
        EXPECT_EQ(Stored(), step.after);
    }
    EXPECT_EQ(game.answers, (std::vector<std::pair<int, std::string>>(4, {1, "DoubleGold"})));
}

TEST(AdsCounters, AVideoClosedEarlyCountsTheRequestOnly) {
    AdsGame game(R"({"first": {"fb0": {"load": "loaded", "show": "closedEarly"}}})");
    game.start();
    game.ask("Event");
    game.run(5);
    EXPECT_EQ(game.answers.size(), 1u);
    EXPECT_EQ(Stored(), (Counters{0, 0, 1}));
}

// Noon on 31 December 1969 is -43,200,000 ms, half a day before zero: truncating division would
// give day 0, the floor gives -1.
TEST(AdsCounters, TheDayNumberIsTheFloorOfTheDays) {
    const struct {
        DateTime at;
        int64_t day;
    } cases[] = {{DateTime::fromCivil(1970, 1, 1, 0, 0, 0), 0},
                 {DateTime::fromCivil(1970, 1, 1, 23, 59, 59), 0},
                 {DateTime::fromCivil(1970, 1, 2, 0, 0, 0), 1},
                 {DateTime::fromCivil(1969, 12, 31, 12, 0, 0), -1},
                 {DateTime::fromCivil(2026, 3, 14, 12, 0, 0), 20526}};
    for (const auto& c : cases) EXPECT_EQ(UAdsManager::DayNumber(c.at.millis), c.day) << c.at.toText();
}

}  // namespace
