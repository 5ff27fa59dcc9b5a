#include <gtest/gtest.h>

#include "engine/DateTime.h"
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
    game.start();
    game.ask("DoubleGold");
    game.run(5);
    game.ask("DoubleGold");
    game.run(5);
    EXPECT_EQ(Stored(), (Counters{2, 2, 2}));

    // Past noon of the same day: the day count goes on.
    game.test.restart({.start = DateTime::fromCivil(2026, 3, 14, 13, 0, 0)});
    game.start();
    EXPECT_EQ(Stored(), (Counters{2, 2, 2}));
    game.ask("Event");
    game.run(5);
    EXPECT_EQ(Stored(), (Counters{3, 3, 3}));

    // The next day: the first watched video makes the day count 1.
    game.test.restart({.start = DateTime::fromCivil(2026, 3, 15, 0, 30, 0)});
    game.start();
    EXPECT_EQ(Stored(), (Counters{0, 3, 3}));
    game.ask("Event");
    game.run(5);
    EXPECT_EQ(Stored(), (Counters{1, 4, 4}));
    EXPECT_EQ(game.answers.size(), 4u);
}

TEST(AdsCounters, AVideoClosedEarlyCountsTheRequestOnly) {
    AdsGame game(R"({"first": {"fb0": {"load": "loaded", "show": "closedEarly"}}})");
    game.start();
    game.ask("Event");
    game.run(5);
    EXPECT_EQ(game.answers.size(), 1u);
    EXPECT_EQ(Stored(), (Counters{0, 0, 1}));
}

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
