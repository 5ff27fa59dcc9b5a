#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/ShapeSize.h"

namespace engine {

// A box along the object's axes; its size grows with the object's scale.
class BoxCollider : public Collider {
public:
    ShapeSize<glm::vec3> size{glm::vec3(1.0f)};

    std::shared_ptr<Component> clone() const override { return makeComponent<BoxCollider>(*this); }

protected:
    Sizes sizes() const override;
    void turnedShape(const Transform::World& world, const Sizes& now, CollisionShape& shape) const override;
};

}  // namespace engine
