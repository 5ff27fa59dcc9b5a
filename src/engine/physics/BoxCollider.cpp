#include "engine/physics/BoxCollider.h"

namespace engine {

Collider::Sizes BoxCollider::sizes() const {
    return {size.x, size.y, size.z};
}

CollisionShape BoxCollider::shapeIn(const Transform::World& world) const {
    return CollisionShape::box(worldCenter(world.matrix), worldAxes(world),
                               size * worldScale(world.matrix) * 0.5f);
}

}  // namespace engine
