#include "data/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// The general format, written the same under every locale: "." is the decimal point everywhere.
std::string Format(double value, int digits) {
    char text[48];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits).ptr;
    std::string result(text, end);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

}  // namespace

std::string GeneralNumberText(float value) {
    return Format(static_cast<double>(value), 7);
}

std::string GeneralNumberText(double value) {
    return Format(value, 15);
}
