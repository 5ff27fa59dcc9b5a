/*
 * Copies a format text and fills its numbered places in one pass from left to right.
 */
#include "ui/FormatText.h"

#include <charconv>
#include <vector>

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string text;
    size_t at = 0;
    while (at < format.size()) {
        const size_t open = format.find('{', at);
        const size_t close = open == std::string_view::npos ? open : format.find('}', open);
        // An unclosed brace ends the search; the tail is appended below.
        if (close == std::string_view::npos) break;
        size_t index = 0;
        const auto [end, error] = std::from_chars(format.data() + open + 1, format.data() + close, index);
        text += format.substr(at, open - at);
        // The whole text between the braces must be the number. With one argument "3", "{0}/{5}"
        // gives "3/{5}".
        if (error == std::errc{} && end == format.data() + close && index < values.size())
            text += values[index];
        else
            text += format.substr(open, close - open + 1);
        at = close + 1;
    }
    text += format.substr(at);
    return text;
}
