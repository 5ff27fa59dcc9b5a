#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "ui/UIManagerData.h"

namespace {

struct Case {
    float amount;
    const char* text;
};

TEST(UnitConversion, ShortensLargeAmountsByCuttingTheQuotientsText) {
    const Case cases[] = {
        {0, "0"},
        {0.5f, "0.5"},
        {1000, "1000"},
        {1000.5f, "1.000K"},  // the cut keeps trailing zeros
        {1500, "1.5K"},
        {123456, "123.4K"},  // cut, not rounded
        {999999, "999.9K"},
        {1'000'000, "1M"},
        {2'000'000, "2M"},
        {12'345'678, "12.34M"},
        {1.5e9f, "1.5B"},
        {999'999'930'000.0f, "999.9B"},
        {1e12f, "1T"},
        {1.2345e15f, "1234.T"},  // the cut may end on the point
        {1e20f, "1E+08T"},       // a quotient whose digits do not fit
        {-5000, "-5000"},        // negative amounts stay whole
        {-12'345'678, "-1.234568E+07"},
        {0.00001f, "1E-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIManagerData::UnitConversion(c.amount), c.text) << c.amount;
}

TEST(UnitConversion2, ShortensAmountsAbove10000ToWholeQuotients) {
    const Case cases[] = {
        {10000, "10000"}, {12.5f, "12.5"},       {-50000, "-50000"}, {10001, "10K"},
        {10500, "10K"},   {15600, "15K"},        {999999, "999K"},   {1'000'000, "1M"},
        {2.5e9f, "2B"},   {1.2345e15f, "1234T"}, {1e20f, "10000T"},  {1e7f, "10M"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIManagerData::UnitConversion2(c.amount), c.text) << c.amount;
}

TEST(ToDate, FormatsCountDownsByTypeWrappingAtADay) {
    struct TimeCase {
        float seconds;
        int type;
        const char* text;
    };
    const TimeCase cases[] = {
        {-5, 2, "00:00"},        // negative counts as 0
        {59.9f, 2, "00:59"},     // fractions are dropped
        {3725, 2, "02:05"},      // minutes of the hour
        {3725, 1, "01:02"},      // hours and minutes
        {3725, 0, "01:02:05"},   //
        {90000, 0, "01:00:00"},  // a day or more wraps
        {3725, 7, "01:02:05"},   // an unknown type logs and gives the full form
    };
    engine::LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ(UIManagerData::ToDate(c.seconds, c.type), c.text) << c.seconds << " type " << c.type;
    EXPECT_EQ(log.count("类型错误"), 1);
}

TEST(ToSeconds, RoundsHalvesToTheEvenNeighbour) {
    const std::pair<double, float> cases[] = {{2.5, 2}, {3.5, 4}, {2.4, 2}, {2.6, 3}, {0, 0}};
    for (const auto& [span, seconds] : cases) EXPECT_EQ(UIManagerData::ToSeconds(span), seconds) << span;
}

}  // namespace
