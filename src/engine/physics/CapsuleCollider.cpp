#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include "engine/scene/TurnColumns.h"

namespace engine {

Collider::Sizes CapsuleCollider::sizes() const {
    return {radius.value(), height.value(), static_cast<float>(direction.value())};
}

void CapsuleCollider::turnedShape(const Transform::World& world, const Sizes& now,
                                  CollisionShape& shape) const {
    const float localRadius = now[0];
    const float localHeight = now[1];
    const int along = static_cast<int>(now[2]);
    const glm::vec3 scale = worldScale(world.matrix);
    // The larger of the two other axes' scales, the next axis first.
    const float across = along == 0   ? std::max(scale.y, scale.z)
                         : along == 1 ? std::max(scale.z, scale.x)
                                      : std::max(scale.x, scale.y);
    const float worldRadius = localRadius * across;
    const float halfCore = std::max(0.0f, localHeight * scale[along] / 2.0f - worldRadius);
    // Column `along` of glm::mat3_cast(world.rotation), times the half core.
    const FloatLanes q = lanesOf(world.rotation);
    const FloatLanes end =
        (along == 0 ? turnColumn<0>(q) : along == 1 ? turnColumn<1>(q) : turnColumn<2>(q)) * halfCore;
    // The fields of CollisionShape::capsule(-end, end, worldRadius) in the shape this collider last turned;
    // the others keep their defaults. Moved to the centre, -end gives the bits of centre - end.
    shape.a = point3(-end);
    shape.b = point3(end);
    shape.radius = worldRadius;
}

}  // namespace engine
