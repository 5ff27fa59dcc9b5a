/*
 * Converts between calendar fields, text and a single count of milliseconds from 1970. Days are
 * split off by rounding down, so the time within a day is never negative, before 1970 too. parse
 * checks the layout, the digits and the ranges before it hands the fields to fromCivil, which
 * checks no ranges itself.
 */
#include "engine/core/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

constexpr int64_t kMillisPerDay = 86'400'000;

// C++ division rounds towards zero, so an inexact quotient of operands with unlike signs is
// lowered by one: -1 over 86400000 gives 0, then -1.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool readNumber(std::string_view text, size_t pos, size_t width, int& out) {
    if (pos + width > text.size()) return false;
    // Checked digit by digit because from_chars would accept a minus sign and stop quietly at a
    // letter.
    for (size_t i = pos; i < pos + width; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    std::from_chars(text.data() + pos, text.data() + pos + width, out);
    return true;
}

}  // namespace

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    const auto days = sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count();
    return DateTime{days * kMillisPerDay + ((hour * 60 + minute) * 60 + second) * int64_t{1000}};
}

int64_t DateTime::dayNumber() const {
    return floorDiv(millis, kMillisPerDay);
}

DateTime DateTime::addSeconds(double seconds) const {
    // Rounds to the nearest millisecond: 0.0006 s adds 1, 0.0004 s adds none.
    return DateTime{millis + static_cast<int64_t>(std::llround(seconds * 1000.0))};
}

std::string DateTime::toText() const {
    using namespace std::chrono;
    const int64_t days = dayNumber();
    // For millis = -1 the day is -1 and this is 86399999, which prints as 1969-12-31 23:59:59.
    const int64_t inDay = millis - days * kMillisPerDay;
    const year_month_day ymd{sys_days{std::chrono::days{days}}};
    const int64_t secs = inDay / 1000;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(secs / 3600), static_cast<int>(secs / 60 % 60),
                  static_cast<int>(secs % 60));
    return buffer;
}

std::string DateTime::toTextMillis() const {
    char fraction[8];
    // Rounding down keeps the fraction in 0 to 999: for millis = -1 it is -1 + 1000 = 999.
    std::snprintf(fraction, sizeof fraction, ".%03d",
                  static_cast<int>(millis - floorDiv(millis, 1000) * 1000));
    return toText() + fraction;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    int year, month, day, hour, minute, second;
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    if (!readNumber(text, 0, 4, year) || !readNumber(text, 5, 2, month) || !readNumber(text, 8, 2, day) ||
        !readNumber(text, 11, 2, hour) || !readNumber(text, 14, 2, minute) ||
        !readNumber(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month(month),
                                          std::chrono::day(day)};
    // ok() knows month lengths and leap years, so 2023-02-29 is refused.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int ms = 0;
    size_t end = 19;
    if (text.size() > 19 && text[19] == '.') {
        size_t digits = 0;
        while (20 + digits < text.size() && text[20 + digits] >= '0' && text[20 + digits] <= '9') ++digits;
        if (digits == 0) return std::nullopt;
        int fraction = 0;
        readNumber(text, 20, std::min<size_t>(digits, 3), fraction);
        // Scales short fractions to milliseconds: ".5" reads 5 and becomes 500, while ".1239"
        // keeps 123 and drops the rest.
        for (size_t d = std::min<size_t>(digits, 3); d < 3; ++d) fraction *= 10;
        ms = fraction;
        end = 20 + digits;
    }
    // Anything left after the seconds or the fraction, such as a zone letter, makes the whole text
    // invalid.
    if (end != text.size()) return std::nullopt;
    auto result = fromCivil(year, month, day, hour, minute, second);
    result.millis += ms;
    return result;
}

}  // namespace engine
