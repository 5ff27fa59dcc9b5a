#include "data/NumberText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {

// 10 to the power `digits`, exactly.
constexpr double PowerOfTen(int digits) {
    double power = 1;
    for (int i = 0; i < digits; ++i) power *= 10;
    return power;
}

// The general format of up to `kDigits` significant digits, written the same under every locale: "." is
// the decimal point everywhere.
template <int kDigits>
std::string Format(double value) {
    char text[48];
    // A whole number of at most kDigits digits is its digits alone in the general format, and is written
    // so at once; -0 keeps its sign there, so it takes the general way.
    if (std::fabs(value) < PowerOfTen(kDigits)) {
        const auto whole = static_cast<long long>(value);
        if (static_cast<double>(whole) == value && !(whole == 0 && std::signbit(value)))
            return std::string(text, std::to_chars(text, text + sizeof text, whole).ptr);
    }
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, kDigits).ptr;
    std::string result(text, end);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

}  // namespace

std::string GeneralNumberText(float value) {
    return Format<7>(static_cast<double>(value));
}

std::string GeneralNumberText(double value) {
    return Format<15>(value);
}
