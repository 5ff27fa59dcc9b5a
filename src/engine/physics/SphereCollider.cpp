#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

CollisionShape SphereCollider::worldShape() const {
    const glm::mat4 toWorld = worldMatrix();
    const glm::vec3 scale = worldScale(toWorld);
    return CollisionShape::sphere(worldCenter(toWorld), radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
