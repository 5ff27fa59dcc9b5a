#pragma once

#include <glm/glm.hpp>

#include "engine/physics/CollisionShape.h"
#include "engine/core/Component.h"

namespace engine {

class Rigidbody;

// The base of the colliders. A collider takes part in contacts and queries while it is enabled and its
// object is active in the hierarchy; `isTrigger` may change at any time. Its object's layer decides
// whom it meets (CollisionLayers.h).
class Collider : public Component {
public:
    // Local to the object, scaled with it.
    glm::vec3 center{0.0f};
    // A trigger reports touches (onTriggerEnter/Exit) and stops nothing.
    bool isTrigger = false;

    // The body that moves it: the object's own, else the nearest parent's; nullptr for a fixed collider.
    Rigidbody* attachedRigidbody() const;
    bool takesPart() const;
    // Where it is now, from the current transforms.
    virtual CollisionShape worldShape() const = 0;

    void created() override;

protected:
    // Shapes read the object's world matrix once and take the centre and scale from it.
    glm::mat4 worldMatrix() const;
    glm::vec3 worldCenter(const glm::mat4& toWorld) const;
    // The object's scale in the world along each of its axes.
    static glm::vec3 worldScale(const glm::mat4& toWorld);
    // The axes of the object's world rotation (unit and square even under a parent's uneven scale).
    glm::mat3 worldAxes() const;
};

}  // namespace engine
