#include "engine/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"

namespace engine {

glm::mat4 Transform::localToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    const GameObject* parent = owner_.parent();
    return parent ? parent->transform().localToWorld() * local : local;
}

glm::vec3 Transform::position() const {
    const GameObject* parent = owner_.parent();
    return parent ? glm::vec3(parent->transform().localToWorld() * glm::vec4(localPosition, 1.0f))
                  : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    const GameObject* parent = owner_.parent();
    localPosition =
        parent ? glm::vec3(glm::inverse(parent->transform().localToWorld()) * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    const GameObject* parent = owner_.parent();
    return parent ? parent->transform().rotation() * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const GameObject* parent = owner_.parent();
    localRotation = parent ? glm::inverse(parent->transform().rotation()) * world : world;
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = glm::quat(glm::radians(degrees));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

glm::quat Transform::lookRotation(const glm::vec3& direction, const glm::vec3& worldUp) {
    // Forward is +Z, as the battle lays positions along the world forward axis.
    return glm::quatLookAtLH(glm::normalize(direction), worldUp);
}

}  // namespace engine
