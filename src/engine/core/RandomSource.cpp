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

// A call apart, so that value() keeps no register across the generator's refill (a loop would).
[[gnu::noinline]] float drawAgain(RandomSource& random) {
    return random.value();
}

}  // namespace

glm::vec2 RandomSource::insideUnitCircle() {
    const float angle = value() * glm::two_pi<float>();
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// The draw std::uniform_int_distribution<uint32_t>(0, kValueSteps) makes from this generator, written out
// with its constants: the high half of the 64-bit draw times the range, drawn again while the low half is
// below 2^64 mod the range (one draw in 2^48).
float SeededRandom::value() {
    constexpr uint64_t kRange = uint64_t{kValueSteps} + 1;
    constexpr uint64_t kDrawAgainBelow = -kRange % kRange;
    const unsigned __int128 product = static_cast<unsigned __int128>(generator_()) * kRange;
    if (static_cast<uint64_t>(product) < kDrawAgainBelow) [[unlikely]]
        return drawAgain(*this);
    return static_cast<float>(static_cast<uint32_t>(product >> 64)) / static_cast<float>(kValueSteps);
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
