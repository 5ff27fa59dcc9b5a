/*
 * Derives world placement from local values by walking up the parents, and turns world values back
 * into the parent's space when they are set. localToWorld() caches its matrix but is never told of
 * changes: each call compares the inputs it was built from, ancestors first, so a change higher up
 * reaches everything below.
 */
#include "engine/Transform.h"


#include "engine/GameObject.h"

namespace engine {

namespace {
// Shared by all transforms, so each rebuilt matrix gets a number of its own. Counting starts at 1,
// which leaves 0 to mean no parent.
uint64_t nextWorldStamp = 0;
}  // namespace

glm::mat4 Transform::localToWorld() const {
    const GameObject* parentObject = owner_.parent();
    const Transform* parent = parentObject ? &parentObject->transform() : nullptr;
    glm::mat4 parentWorld(1.0f);
    // Must run before the parent's stamp is read, as this call may renew it.
    if (parent) parentWorld = parent->localToWorld();
    const uint64_t parentStamp = parent ? parent->cache_.stamp : 0;
    if (cache_.valid && cache_.parent == parent && cache_.parentStamp == parentStamp &&
        cache_.position == localPosition && cache_.rotation == localRotation && cache_.scale == localScale)
        return cache_.world;
    const glm::mat3 turn = glm::mat3_cast(localRotation);
    glm::mat4 local(1.0f);
    // Scaling the rotation's columns applies scale first, then rotation; the fourth column adds
    // the translation.
    for (int axis = 0; axis < 3; ++axis) local[axis] = glm::vec4(turn[axis] * localScale[axis], 0.0f);
    local[3] = glm::vec4(localPosition, 1.0f);
    // The new stamp passes the change on: if the parent was rebuilt as 8 while this cache holds 5,
    // this matrix is rebuilt as 9, and its children then see a mismatch too.
    cache_ = {true, localPosition, localRotation, localScale, parent, parentStamp, ++nextWorldStamp,
              parent ? parentWorld * local : local};
    return cache_.world;
}

glm::vec3 Transform::position() const {
    const GameObject* parent = owner_.parent();
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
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
    // A target at our own position gives no direction, and normalizing it would divide by zero, so
    // the rotation is kept.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, worldUp));
}

glm::quat Transform::lookRotation(const glm::vec3& direction, const glm::vec3& worldUp) {
    // Forward is +Z, as the battle lays positions along the world forward axis.
    return glm::quatLookAtLH(glm::normalize(direction), worldUp);
}

}  // namespace engine
