/*
 * Uses the largest axis scale: radius 2 at scale (1, 3, 2) becomes 6.
 */
#include "engine/SphereCollider.h"

#include <algorithm>

namespace engine {

CollisionShape SphereCollider::worldShape() const {
    const glm::vec3 scale = worldScale();
    return CollisionShape::sphere(worldCenter(), radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
