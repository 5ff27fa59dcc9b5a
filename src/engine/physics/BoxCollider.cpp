#include "engine/physics/BoxCollider.h"

namespace engine {

CollisionShape BoxCollider::worldShape() const {
    const glm::mat4 toWorld = worldMatrix();
    return CollisionShape::box(worldCenter(toWorld), worldAxes(), size * worldScale(toWorld) * 0.5f);
}

}  // namespace engine
