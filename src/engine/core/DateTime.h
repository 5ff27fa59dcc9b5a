#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A local wall-clock date and time, in milliseconds from 1970-01-01 00:00 of the same wall clock.
struct DateTime {
    int64_t millis = 0;

    static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    // The calendar day: whole days from 1970-01-01, rounded down, so that every day (before 1970 too)
    // has its own number and it changes at each midnight.
    int64_t dayNumber() const;
    DateTime addSeconds(double seconds) const;
    // this - earlier, in seconds.
    double secondsSince(DateTime earlier) const {
        return static_cast<double>(millis - earlier.millis) / 1000.0;
    }

    // The one text form: "YYYY-MM-DD HH:MM:SS", independent of any locale.
    std::string toText() const;
    // The same with milliseconds: "YYYY-MM-DD HH:MM:SS.fff"; parse reads it back exactly.
    std::string toTextMillis() const;
    // "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS", with optional ".fff" milliseconds.
    static std::optional<DateTime> parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace engine
