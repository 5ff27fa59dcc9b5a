#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

// Turns a transform by `turn` about its own axes.
inline void SpinLocally(engine::Transform& transform, const glm::quat& turn) {
    transform.setLocalRotation(transform.localRotation() * turn);
}

// Turns a transform by Euler angles in degrees about its own axes.
inline void SpinLocally(engine::Transform& transform, const glm::vec3& degrees) {
    SpinLocally(transform, glm::quat(glm::radians(degrees)));
}
