#include "engine/scene/Transform.h"

#include <cstring>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

uint64_t nextWorldStamp = 0;

// One column of `parent * local`, with glm's operations in glm's order, so either path below gives the
// product's bits.
inline glm::vec4 column(const glm::mat4& parent, const glm::vec4& local) {
    return parent[0] * local.x + parent[1] * local.y + parent[2] * local.z + parent[3] * local.w;
}

// Four floats, each operation on all four at once; every lane rounds as the float operation alone would.
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes lanesOf(const glm::vec4& column) {
    Lanes lanes;
    std::memcpy(&lanes, &column, sizeof lanes);
    return lanes;
}

// The bits of glm::vec3(matrix * glm::vec4(point, 1.0f)), its rows worked out side by side.
inline glm::vec3 transformed(const glm::mat4& matrix, const glm::vec3& point) {
    const Lanes sum = (lanesOf(matrix[0]) * point.x + lanesOf(matrix[1]) * point.y) +
                      (lanesOf(matrix[2]) * point.z + lanesOf(matrix[3]));
    return {sum[0], sum[1], sum[2]};
}

}  // namespace

void Transform::setLocalPosition(const glm::vec3& position) {
    if (position == localPosition_) return;
    localPosition_ = position;
    if (stale_ != Stale::None) return;  // marked already, and so are the children
    stale_ = Stale::Translation;
    for (GameObject* child : owner_.children()) child->transform().markChanged();
}

void Transform::setLocalRotation(const glm::quat& rotation) {
    if (rotation == localRotation_) return;
    localRotation_ = rotation;
    markChanged();
}

void Transform::setLocalScale(const glm::vec3& scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    markChanged();
}

void Transform::markChanged() {
    if (stale_ == Stale::All) return;
    const bool childrenMarked = stale_ == Stale::Translation;
    stale_ = Stale::All;
    if (childrenMarked) return;
    for (GameObject* child : owner_.children()) child->transform().markChanged();
}

const Transform::World* Transform::parentWorld() const {
    const GameObject* parent = owner_.parent();
    return parent ? &parent->transform().world() : nullptr;
}

const Transform::World& Transform::computeWorld() const {
    const World* parent = parentWorld();
    const glm::vec4 translation(localPosition_, 1.0f);
    world_.matrix[3] = parent ? column(parent->matrix, translation) : translation;
    if (stale_ == Stale::All) {
        const glm::mat3 turn = glm::mat3_cast(localRotation_);
        for (int axis = 0; axis < 3; ++axis) {
            const glm::vec4 local(turn[axis] * localScale_[axis], 0.0f);
            world_.matrix[axis] = parent ? column(parent->matrix, local) : local;
        }
        world_.rotation = parent ? parent->rotation * localRotation_ : localRotation_;
    }
    world_.stamp = ++nextWorldStamp;
    if (stale_ == Stale::All) world_.turnStamp = world_.stamp;
    inverseValid_ = false;
    stale_ = Stale::None;
    return world_;
}

glm::mat4 Transform::worldToLocal() const {
    const World& current = world();
    if (!inverseValid_) {
        inverse_ = glm::inverse(current.matrix);
        inverseValid_ = true;
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    const World* parent = parentWorld();
    return parent ? transformed(parent->matrix, localPosition_) : localPosition_;
}

void Transform::setPosition(const glm::vec3& world) {
    const GameObject* parent = owner_.parent();
    setLocalPosition(parent ? transformed(parent->transform().worldToLocal(), world) : world);
}

glm::quat Transform::rotation() const {
    const World* parent = parentWorld();
    return parent ? parent->rotation * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& world) {
    const World* parent = parentWorld();
    setLocalRotation(parent ? glm::inverse(parent->rotation) * world : world);
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(glm::quat(glm::radians(degrees)));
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
