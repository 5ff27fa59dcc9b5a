/*
 * Places the collider's box in world space, passing half its scaled size.
 */
#include "engine/BoxCollider.h"

namespace engine {

CollisionShape BoxCollider::worldShape() const {
    return CollisionShape::box(worldCenter(), worldAxes(), size * worldScale() * 0.5f);
}

}  // namespace engine
