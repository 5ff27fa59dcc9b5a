#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/NumberText.h"

namespace {

// Whole numbers are written by their digits alone up to the digits' limit, the rest in the general form:
// the cases lie on each side of that line.
TEST(GeneralNumberText, WritesWholeNumbersByTheirDigitsAndTheRestInTheGeneralForm) {
    struct FloatCase {
        float value;
        const char* text;
    };
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const FloatCase floats[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},  // -0 keeps its sign
        {7, "7"},
        {-7, "-7"},
        {100, "100"},
        {9'999'999, "9999999"},
        {-1'234'567, "-1234567"},
        {10'000'000, "1E+07"},  // eight digits do not fit
        {12'345'678, "1.234568E+07"},
        {16'777'216, "1.677722E+07"},
        {0.5f, "0.5"},
        {-0.25f, "-0.25"},
        {1234.5f, "1234.5"},
        {2.5e-5f, "2.5E-05"},
        {kInfinity, "INF"},
        {-kInfinity, "-INF"},
        {std::numeric_limits<float>::quiet_NaN(), "NAN"},
    };
    for (const FloatCase& c : floats) EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.value;

    struct DoubleCase {
        double value;
        const char* text;
    };
    const DoubleCase doubles[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {-42.0, "-42"},
        {123'456'789'012.0, "123456789012"},
        {999'999'999'999'999.0, "999999999999999"},
        {1e15, "1E+15"},
        {4'503'599'627'370'497.0, "4.5035996273705E+15"},
        {0.1, "0.1"},
        {1e300, "1E+300"},
    };
    for (const DoubleCase& c : doubles) EXPECT_EQ(GeneralNumberText(c.value), c.text) << c.value;
}

}  // namespace
