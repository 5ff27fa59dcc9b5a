/*
 * Supplies random draws either from a seeded generator or from queues of prepared values, which
 * are clamped to the range asked for.
 */
#include "engine/RandomSource.h"

#include <algorithm>

namespace engine {

float SeededRandom::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator_); }

int SeededRandom::rangeInt(int minInclusive, int maxExclusive) {
    // An empty range returns without advancing the generator, and the distribution never sees an
    // upper bound below its lower one.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(generator_);
}

float SeededRandom::rangeFloat(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(generator_);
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
    // An empty range consumes no queued value, though the draw is already counted.
    if (ints_.empty() || maxExclusive <= minInclusive) return minInclusive;
    const int v = ints_.front();
    ints_.pop_front();
    return std::clamp(v, minInclusive, maxExclusive - 1);
}

// value() counts the draw: 0.25 between 2 and 6 gives 3.
float ScriptedRandom::rangeFloat(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
