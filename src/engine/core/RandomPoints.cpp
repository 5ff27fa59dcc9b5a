/*
 * Turns a random source's draws into directions, and scales such a direction for points inside the
 * ball.
 */
#include "engine/core/RandomPoints.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

glm::vec3 onUnitSphere(RandomSource& random) {
    const float z = 1.0f - 2.0f * random.value();
    const float angle = 2.0f * std::numbers::pi_v<float> * random.value();
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

glm::vec3 insideUnitSphere(RandomSource& random) {
    // A draw of 0.125 gives radius 0.5, whose ball holds an eighth of the volume.
    const float radius = std::cbrt(random.value());
    return radius * onUnitSphere(random);
}

}  // namespace engine
