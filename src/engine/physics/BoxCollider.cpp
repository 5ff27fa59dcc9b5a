#include "engine/physics/BoxCollider.h"

namespace engine {

Collider::Sizes BoxCollider::sizes() const {
    return {size.x, size.y, size.z};
}

CollisionShape BoxCollider::turnedShape(const Transform::World& world) const {
    return CollisionShape::box(kOrigin, worldAxes(world), size * worldScale(world.matrix) * 0.5f);
}

}  // namespace engine
