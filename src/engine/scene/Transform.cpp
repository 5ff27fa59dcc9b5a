#include "engine/scene/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
uint64_t nextWorldStamp = 0;
}  // namespace

const Transform::World* Transform::parentWorld() const {
    const GameObject* parent = owner_.parent();
    return parent ? &parent->transform().world() : nullptr;
}

const Transform::WorldCache& Transform::cache() const {
    const GameObject* parentObject = owner_.parent();
    const Transform* parent = parentObject ? &parentObject->transform() : nullptr;
    const World* parentWorld = parent ? &parent->world() : nullptr;
    const uint64_t parentStamp = parentWorld ? parentWorld->stamp : 0;
    if (cache_.valid && cache_.parent == parent && cache_.parentStamp == parentStamp &&
        cache_.localPosition == localPosition && cache_.localRotation == localRotation &&
        cache_.localScale == localScale)
        return cache_;
    const glm::mat3 turn = glm::mat3_cast(localRotation);
    glm::mat4 local(1.0f);
    for (int axis = 0; axis < 3; ++axis) local[axis] = glm::vec4(turn[axis] * localScale[axis], 0.0f);
    local[3] = glm::vec4(localPosition, 1.0f);
    cache_.valid = true;
    cache_.localPosition = localPosition;
    cache_.localRotation = localRotation;
    cache_.localScale = localScale;
    cache_.parent = parent;
    cache_.parentStamp = parentStamp;
    cache_.world.stamp = ++nextWorldStamp;
    cache_.world.matrix = parentWorld ? parentWorld->matrix * local : local;
    cache_.world.rotation = parentWorld ? parentWorld->rotation * localRotation : localRotation;
    cache_.inverseValid = false;
    return cache_;
}

glm::mat4 Transform::worldToLocal() const {
    const WorldCache& current = cache();
    if (!current.inverseValid) {
        cache_.inverse = glm::inverse(current.world.matrix);
        cache_.inverseValid = true;
    }
    return cache_.inverse;
}

glm::vec3 Transform::position() const {
    const World* parent = parentWorld();
    return parent ? glm::vec3(parent->matrix * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::setPosition(const glm::vec3& world) {
    const GameObject* parent = owner_.parent();
    localPosition = parent ? glm::vec3(parent->transform().worldToLocal() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    const World* parent = parentWorld();
    return parent ? parent->rotation * localRotation : localRotation;
}

void Transform::setRotation(const glm::quat& world) {
    const World* parent = parentWorld();
    localRotation = parent ? glm::inverse(parent->rotation) * world : world;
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
