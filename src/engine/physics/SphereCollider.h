#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

// A ball; its radius grows with the object's largest scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::shared_ptr<Component> clone() const override { return makeComponent<SphereCollider>(*this); }

protected:
    Sizes sizes() const override;
    void turnedShape(const Transform::World& world, CollisionShape& shape) const override;
};

}  // namespace engine
