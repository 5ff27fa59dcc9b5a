#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

CollisionShape CapsuleCollider::worldShape() const {
    const int along = static_cast<int>(direction);
    const glm::mat4 toWorld = worldMatrix();
    const glm::vec3 scale = worldScale(toWorld);
    const float worldRadius = radius * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float halfCore = std::max(0.0f, height * scale[along] / 2.0f - worldRadius);
    const glm::vec3 axis = worldAxes()[along];
    const glm::vec3 middle = worldCenter(toWorld);
    return CollisionShape::capsule(middle - axis * halfCore, middle + axis * halfCore, worldRadius);
}

}  // namespace engine
