#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

// Turns a transform by Euler angles in degrees about its own axes.
inline void SpinLocally(engine::Transform& transform, const glm::vec3& degrees) {
    transform.setLocalRotation(transform.localRotation() * glm::quat(glm::radians(degrees)));
}
