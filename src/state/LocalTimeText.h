#pragma once

#include <optional>
#include <string>
#include <string_view>

// The local date-time texts of timed records (chests, events, event buffs): written as
// "YYYY-MM-DD HH:MM:SS.fff" and read back on the same device.

// The device's local time `seconds` from now, as text.
std::string LocalTimeTextIn(double seconds);
// `seconds` after the text's time, or after now when that time has passed (or is not a date-time).
std::string LocalTimeTextAfter(std::string_view text, double seconds);
// Seconds from the text's time until now; nothing (and a log line) for a text that is not a date-time.
std::optional<double> SecondsSinceLocalTime(std::string_view text);
// Seconds from now until the text's time, never below 0. An empty text means no wait (0); so does a text
// that is not a date-time.
double SecondsUntilLocalTime(std::string_view text);
