#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace engine {

Collider::Sizes SphereCollider::sizes() const {
    return {radius.value(), 0.0f, 0.0f};
}

void SphereCollider::turnedShape(const Transform::World& world, const Sizes& now,
                                 CollisionShape& shape) const {
    const glm::vec3 scale = worldScale(world.matrix);
    // The fields of CollisionShape::sphere(kOrigin, ...) in the shape this collider last turned; the others
    // keep their defaults.
    shape.a = kOrigin;
    shape.b = kOrigin;
    const float localRadius = now[0];
    shape.radius = localRadius * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine
