#pragma once

#include <glm/glm.hpp>

#include "engine/core/RandomSource.h"

namespace engine {

// A point of the unit sphere's surface, evenly spread: two draws, the height (z = 1 - 2 × value) and the
// angle about the z axis; so the low ends give (0, 0, 1).
glm::vec3 onUnitSphere(RandomSource& random);
// A point of the unit ball, evenly spread over its volume: three draws, the distance from the centre's cube,
// then the direction as onUnitSphere; so the low ends give the centre.
glm::vec3 insideUnitSphere(RandomSource& random);

}  // namespace engine
