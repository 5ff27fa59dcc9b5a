#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeSize.h"

namespace engine {

// A cylinder with round ends along one of the object's axes. `height` counts the ends and is never less
// than twice the radius; the height grows with the object's scale on that axis, the radius with the
// larger of the other two.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    ShapeSize<float> radius{0.5f};
    ShapeSize<float> height{2.0f};
    ShapeSize<Axis> direction{Axis::Y};

    std::shared_ptr<Component> clone() const override { return makeComponent<CapsuleCollider>(*this); }

protected:
    Sizes sizes() const override;
    void turnedShape(const Transform::World& world, const Sizes& now, CollisionShape& shape) const override;
};

}  // namespace engine
