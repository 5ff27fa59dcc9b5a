#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

Collider::Sizes CapsuleCollider::sizes() const {
    return {radius, height, static_cast<float>(direction)};
}

void CapsuleCollider::turnedShape(const Transform::World& world, CollisionShape& shape) const {
    const int along = static_cast<int>(direction);
    const glm::vec3 scale = worldScale(world.matrix);
    const float worldRadius = radius * std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
    const float halfCore = std::max(0.0f, height * scale[along] / 2.0f - worldRadius);
    const glm::vec3 end = worldAxes(world)[along] * halfCore;
    // Moved to the centre, -end gives the bits of centre - end.
    shape = CollisionShape::capsule(-end, end, worldRadius);
}

}  // namespace engine
