// The local date-time, its one text form, and the stepped device clock tests run on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/DeviceClock.h"

namespace {

using engine::DateTime;

// Checks a signed count of milliseconds from 1970 against civil fields, day numbers and text, then
// steps a manual clock that reports the same type. The fromCivil test compares with literal
// counts, which matters because later tests build their expected values with that function.
// Moments before 1970 appear in several tables, since negative counts must round down to the
// earlier second or day, not toward zero. The constant is one day: 24 * 60 * 60 * 1000.
constexpr int64_t kDay = 86'400'000;

TEST(DateTime, FromCivilCountsMillisecondsFrom1970) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t millis;
    };
    // The counts can be checked by hand: 2000-01-01 is day 10957, and 10957 * 86,400,000 gives
    // 946,684,800,000. The 2024 row falls on a leap day.
    const Case cases[] = {
        {1970, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 1, 1000},
        {1969, 12, 31, 23, 59, 59, -1000},
        {2000, 1, 1, 0, 0, 0, 946'684'800'000},
        {2024, 2, 29, 12, 0, 0, 1'709'208'000'000},
        {2026, 3, 14, 9, 0, 0, 1'773'478'800'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millis);
        EXPECT_EQ(DateTime::fromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second).millis, c.millis);
    }
}

TEST(DateTime, TextRoundTrips) {
    // Whole seconds only, because toText drops milliseconds and the round trip would lose them.
    // 1900 was no leap year, so March 1 directly follows February 28, and 9999 is the last year
    // with four digits.
    const DateTime cases[] = {
        DateTime::fromCivil(1970, 1, 1),
        DateTime::fromCivil(2026, 3, 14, 9, 0, 0),
        DateTime::fromCivil(2024, 2, 29, 23, 59, 59),
        DateTime::fromCivil(1969, 12, 31, 23, 59, 59),
        DateTime::fromCivil(1900, 3, 1, 12, 34, 56),
        DateTime::fromCivil(9999, 12, 31, 23, 59, 59),
    };
    for (const DateTime& time : cases) {
        const std::string text = time.toText();
        SCOPED_TRACE(text);
        EXPECT_EQ(DateTime::parse(text), time);
    }
}

TEST(DateTime, MillisecondTextRoundTrips) {
    struct Case {
        int64_t millis;
        const char* text;
    };
    const int64_t base = DateTime::fromCivil(2026, 3, 14, 9, 0, 0).millis;
    // The fraction is padded to three digits, so 7 becomes .007 and not .7. For -1 the second
    // rounds down to -1, which leaves 999 milliseconds.
    const Case cases[] = {
        {base, "2026-03-14 09:00:00.000"},
        {base + 7, "2026-03-14 09:00:00.007"},
        {base + 999, "2026-03-14 09:00:00.999"},
        {-1, "1969-12-31 23:59:59.999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime{c.millis}.toTextMillis(), c.text);
        EXPECT_EQ(DateTime::parse(c.text), DateTime{c.millis});
    }
}

TEST(DateTime, DayNumberAndTextAtMidnights) {
    struct Case {
        const char* name;
        int64_t millis;
        int64_t day;
        const char* text;
    };
    const int64_t march14 = DateTime::fromCivil(2026, 3, 14).millis;
    // Each boundary is tried from both sides. Plain integer division would put -1 on day 0;
    // rounding down gives day -1, which lasts from -kDay to -1, and -kDay - 1 already belongs to
    // day -2.
    const Case cases[] = {
        {"1970 begins", 0, 0, "1970-01-01 00:00:00"},
        {"last moment of 1969", -1, -1, "1969-12-31 23:59:59"},
        {"first moment of 1969-12-31", -kDay, -1, "1969-12-31 00:00:00"},
        {"one moment before that", -kDay - 1, -2, "1969-12-30 23:59:59"},
        {"last moment of 1970-01-01", kDay - 1, 0, "1970-01-01 23:59:59"},
        {"1970-01-02 begins", kDay, 1, "1970-01-02 00:00:00"},
        {"last moment of 2026-03-13", march14 - 1, 20'525, "2026-03-13 23:59:59"},
        {"2026-03-14 begins", march14, 20'526, "2026-03-14 00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateTime{c.millis}.dayNumber(), c.day);
        EXPECT_EQ(DateTime{c.millis}.toText(), c.text);
    }
}

TEST(DateTime, ParseAcceptsTheTSeparatorAndMilliseconds) {
    struct Case {
        const char* text;
        int64_t millisAfter;  // 2026-03-14 09:00:00
    };
    // Digits after the point are a decimal fraction, so .5 means 500 milliseconds. Those past the
    // third are cut, not rounded: .1239 gives 123.
    const Case cases[] = {
        {"2026-03-14 09:00:00", 0},       {"2026-03-14T09:00:00", 0},        {"2026-03-14 09:00:00.5", 500},
        {"2026-03-14 09:00:00.123", 123}, {"2026-03-14T09:00:00.1239", 123}, {"2026-03-14 09:00:00.000", 0},
    };
    const DateTime base = DateTime::fromCivil(2026, 3, 14, 9, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateTime::parse(c.text), DateTime{base.millis + c.millisAfter});
    }
}

TEST(DateTime, ParseRejectsMalformedTexts) {
    // First come texts of the wrong shape, then well-shaped ones with a field out of range. "+026"
    // has the right width, but a lenient number parser would take the sign. 2026-02-29 and
    // 2026-04-31 need the length of the actual month, and second 60 is refused even at the end of
    // a day.
    const char* const cases[] = {
        "",
        "2026-03-14",
        "2026-03-14 09:00",
        "2026/03/14 09:00:00",
        "2026-3-14 09:00:00",
        "2026-03-14 9:00:00",
        "2026-03-14x09:00:00",
        " 2026-03-14 09:00:00",
        "2026-03-14 09:00:00 ",
        "2026-03-14 09:00:00Z",
        "2026-03-14 09:00:00.",
        "2026-03-14 09:00:00.12a",
        "+026-03-14 09:00:00",
        "2026-03-14 09:00:0a",
        "2026-00-14 09:00:00",
        "2026-13-01 00:00:00",
        "2026-03-00 00:00:00",
        "2026-02-29 00:00:00",
        "2026-04-31 00:00:00",
        "2026-03-14 24:00:00",
        "2026-03-14 23:60:00",
        "2026-03-14 23:59:60",
    };
    // The quotes make the empty text and the leading or trailing spaces visible in a failure
    // message.
    for (const char* text : cases) EXPECT_EQ(DateTime::parse(text), std::nullopt) << '"' << text << '"';
}

TEST(SteppedDeviceClock, MovesOnlyWhenAdvancedAndKeepsTheSubMillisecondRest) {
    const DateTime start = DateTime::fromCivil(2026, 3, 14, 9, 0, 0);
    // The second argument is how far local time runs ahead of UTC, in milliseconds: here 8 hours,
    // so 09:00 local is 01:00 UTC.
    engine::SteppedDeviceClock clock(start, 8 * 3'600'000);
    EXPECT_EQ(clock.localNow(), start);
    EXPECT_EQ(clock.utcMillis(), start.millis - 8 * 3'600'000);

    // Each step is about 16.67 ms. Cutting every step to whole milliseconds would reach only 960
    // after sixty steps, so the fractions must be carried over.
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60);
    EXPECT_EQ(clock.localNow(), start.addSeconds(1));

    // Three steps of 0.4 ms make 1.2 ms: none moves the clock alone, but together they add one
    // millisecond to the 1000 already passed.
    for (int i = 0; i < 3; ++i) clock.advance(0.0004);
    EXPECT_EQ(clock.localNow().millis, start.millis + 1001);

    clock.setLocal(DateTime::fromCivil(2026, 3, 15));
    EXPECT_EQ(clock.localNow(), DateTime::fromCivil(2026, 3, 15));
    // Setting the local time keeps the offset: midnight on the 15th minus 8 hours is 16:00 UTC on
    // the 14th.
    EXPECT_EQ(clock.utcSeconds() * 1000, DateTime::fromCivil(2026, 3, 14, 16, 0, 0).millis);
}

}  // namespace
