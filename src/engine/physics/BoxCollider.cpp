#include "engine/physics/BoxCollider.h"

namespace engine {

Collider::Sizes BoxCollider::sizes() const {
    return {size.value().x, size.value().y, size.value().z};
}

void BoxCollider::turnedShape(const Transform::World& world, CollisionShape& shape) const {
    shape = CollisionShape::box(kOrigin, worldAxes(world), size.value() * worldScale(world.matrix) * 0.5f);
}

}  // namespace engine
