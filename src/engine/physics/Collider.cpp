#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* object = &gameObject(); object; object = object->parent())
        if (auto* body = object->getComponent<Rigidbody>()) return body;
    return nullptr;
}

bool Collider::takesPart() const {
    return enabled() && !gameObject().isDestroyed() && gameObject().activeInHierarchy();
}

void Collider::created() {
    engine().physics().add(std::static_pointer_cast<Collider>(shared_from_this()));
}

glm::mat4 Collider::worldMatrix() const {
    return gameObject().transform().localToWorld();
}

glm::vec3 Collider::worldCenter(const glm::mat4& toWorld) const {
    return glm::vec3(toWorld * glm::vec4(center, 1.0f));
}

glm::vec3 Collider::worldScale(const glm::mat4& toWorld) {
    return {glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
            glm::length(glm::vec3(toWorld[2]))};
}

glm::mat3 Collider::worldAxes() const {
    return glm::mat3_cast(gameObject().transform().rotation());
}

}  // namespace engine
