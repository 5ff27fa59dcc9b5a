#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

Collider::Sizes SphereCollider::sizes() const {
    return {radius, 0.0f, 0.0f};
}

void SphereCollider::turnedShape(const Transform::World& world, CollisionShape& shape) const {
    const glm::vec3 scale = worldScale(world.matrix);
    shape = CollisionShape::sphere(kOrigin, radius * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace engine
