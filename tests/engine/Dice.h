/*
 * Draws floats, integers, chances and vectors from one seeded Mersenne Twister, so each result
 * depends on the calls made before it.
 */
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>

namespace engine_tests {

// Numbers from a random scene's seed, the same on every run.
class Dice {
public:
    explicit Dice(uint32_t seed) : generator_(seed) {}
    float uniform(float low, float high) {
        // The top 24 bits fit a float exactly; divided by 2^24 they give a fraction below 1.
        return low + (high - low) * static_cast<float>(generator_() >> 8) * (1.0f / 16777216.0f);
    }
    int below(int count) { return static_cast<int>(generator_() % static_cast<uint32_t>(count)); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    glm::vec3 point(float reach) {
        return {uniform(-reach, reach), uniform(-reach, reach), uniform(-reach, reach)};
    }
    glm::vec3 direction() {
        const glm::vec3 v = point(1.0f);
        // A vector too near zero has no usable direction, so +z stands in.
        return glm::length(v) > 1e-3f ? glm::normalize(v) : glm::vec3(0, 0, 1);
    }

private:
    std::mt19937 generator_;
};

}  // namespace engine_tests
