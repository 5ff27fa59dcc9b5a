/*
 * Gives a box collider's sizes and builds its turned collision shape from them.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

Collider::Sizes BoxCollider::sizes() const {
    return {size.value().x, size.value().y, size.value().z};
}

void BoxCollider::turnedShape(const Transform::World& world, const Sizes& now, CollisionShape& shape) const {
    const glm::vec3 localSize{now[0], now[1], now[2]};
    // Half extents: a size of 2 under a scale of 3 gives 3.
    shape = CollisionShape::box(kOrigin, worldAxes(world), localSize * worldScale(world.matrix) * 0.5f);
}

}  // namespace engine
