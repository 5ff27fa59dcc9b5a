#include "engine/core/RandomSource.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// value() draws one of 2^24 + 1 evenly spaced floats from 0 to 1, both ends included, each exact.
constexpr uint32_t kValueSteps = 1u << 24;

// The point at `t` (in [0, 1]) of [min, max], kept inside it against rounding; min for an empty range.
float pointInRange(float min, float max, float t) {
    if (max <= min) return min;
    return std::clamp(min + (max - min) * t, min, max);
}

}  // namespace

glm::vec2 RandomSource::insideUnitCircle() {
    const float angle = value() * glm::two_pi<float>();
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

float SeededRandom::value() {
    return static_cast<float>(std::uniform_int_distribution<uint32_t>(0, kValueSteps)(generator_)) /
           static_cast<float>(kValueSteps);
}

int SeededRandom::rangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

// An empty range draws nothing, as in rangeInt.
float SeededRandom::rangeFloat(float min, float max) {
    return max <= min ? min : pointInRange(min, max, value());
}

float ScriptedRandom::value() {
    ++drawsMade_;
    if (floats_.empty()) return 0.0f;
    const float v = floats_.front();
    floats_.pop_front();
    return std::clamp(v, 0.0f, 1.0f);
}

int ScriptedRandom::rangeInt(int minInclusive, int maxExclusive) {
    ++drawsMade_;
    if (ints_.empty() || maxExclusive <= minInclusive) return minInclusive;
    const int v = ints_.front();
    ints_.pop_front();
    return std::clamp(v, minInclusive, maxExclusive - 1);
}

float ScriptedRandom::rangeFloat(float min, float max) {
    return pointInRange(min, max, value());
}

}  // namespace engine
