#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace engine {

void Rigidbody::created() {
    Collider::bodyJoined(gameObject());
    engine().physics().add(std::static_pointer_cast<Rigidbody>(shared_from_this()));
}

std::shared_ptr<Component> Rigidbody::clone() const {
    auto copy = std::make_shared<Rigidbody>();
    copy->mass = mass;
    copy->constraints = constraints;
    return copy;
}

glm::vec3 Rigidbody::integrate(float step) {
    velocity = allowedMove(velocity + force_ * (inverseMass() * step));
    force_ = glm::vec3(0.0f);
    if (hasAny(constraints, RigidbodyConstraints::FreezeRotation))
        for (int axis = 0; axis < 3; ++axis)
            if (hasAny(constraints, static_cast<RigidbodyConstraints>(1 << (axis + 3))))
                angularVelocity[axis] = 0.0f;
    // The length is the square's root, so it is above 0 just when the square is.
    const float square = glm::dot(angularVelocity, angularVelocity);
    if (square > 0.0f) {
        const float speed = std::sqrt(square);
        Transform& transform = gameObject().transform();
        transform.setRotation(glm::angleAxis(speed * step, angularVelocity / speed) * transform.rotation());
    }
    return velocity * step;
}

}  // namespace engine
