#include "data/NumberText.h"

#include <cstdio>

namespace {

std::string Format(double value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*G", digits, value);
    return text;
}

}  // namespace

std::string GeneralNumberText(float value) {
    return Format(static_cast<double>(value), 7);
}

std::string GeneralNumberText(double value) {
    return Format(value, 15);
}
