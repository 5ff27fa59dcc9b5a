#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {
namespace {

// Column `along` of glm::mat3_cast(q), worked out alone with the same operations, so the same bits.
glm::vec3 turnedAxis(const glm::quat& q, int along) {
    switch (along) {
        case 0:
            return {1.0f - 2.0f * (q.y * q.y + q.z * q.z), 2.0f * (q.x * q.y + q.w * q.z),
                    2.0f * (q.x * q.z - q.w * q.y)};
        case 1:
            return {2.0f * (q.x * q.y - q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z),
                    2.0f * (q.y * q.z + q.w * q.x)};
        default:
            return {2.0f * (q.x * q.z + q.w * q.y), 2.0f * (q.y * q.z - q.w * q.x),
                    1.0f - 2.0f * (q.x * q.x + q.y * q.y)};
    }
}

}  // namespace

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
    const glm::vec3 end = turnedAxis(world.rotation, along) * halfCore;
    // The fields of CollisionShape::capsule(-end, end, worldRadius) in the shape this collider last turned;
    // the others keep their defaults. Moved to the centre, -end gives the bits of centre - end.
    shape.a = -end;
    shape.b = end;
    shape.radius = worldRadius;
}

}  // namespace engine
