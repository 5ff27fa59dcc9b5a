#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeSize.h"

namespace engine {

// A ball; its radius grows with the object's largest scale.
class SphereCollider : public Collider {
public:
    ShapeSize<float> radius{0.5f};

    std::shared_ptr<Component> clone() const override { return makeComponent<SphereCollider>(*this); }

protected:
    Sizes sizes() const override;
    void turnedShape(const Transform::World& world, const Sizes& now, CollisionShape& shape) const override;
};

}  // namespace engine
