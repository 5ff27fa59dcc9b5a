#pragma once

#include <string>

// The general number format of the game's texts: the shortest text of up to 7 significant digits for a
// float (15 for a double), no trailing zeros, no point for whole numbers, and the exponent form ("1E+07")
// only when the digits do not fit.
std::string GeneralNumberText(float value);
std::string GeneralNumberText(double value);
