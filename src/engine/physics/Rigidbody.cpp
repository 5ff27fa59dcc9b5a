/*
 * Enters a new body with the colliders and the physics stage, copies its settings without its
 * motion, and turns its object during a step.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

void Rigidbody::created() {
    Collider::bodyJoined(gameObject());
    engine().physics().add(*this);
}

std::shared_ptr<Component> Rigidbody::clone() const {
    auto copy = std::make_shared<Rigidbody>();
    copy->mass = mass;
    copy->constraints = constraints;
    return copy;
}

// Needs `square` above 0, as the axis is the velocity over its length. At 2 radians per second, a
// step of 0.02 turns by 0.04.
void Rigidbody::turn(float step, float square) {
    const float speed = std::sqrt(square);
    Transform& transform = gameObject().transform();
    transform.setRotation(glm::angleAxis(speed * step, angularVelocity / speed) * transform.rotation());
}

}  // namespace engine
