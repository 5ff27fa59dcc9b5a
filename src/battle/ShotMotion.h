#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

// Steering shots aimed at the planet strike within this many degrees of its facing.
inline constexpr float kPlanetAimAngle = 55.0f;

// The unit vector along `v`, or zero when `v` is too short to have a direction.
glm::vec3 UnitOrZero(glm::vec3 v);

// A shot's motion for the coming step: it turns to look along `velocity` and its body takes that velocity.
void MoveAlong(engine::GameObject& shot, engine::Rigidbody* body, glm::vec3 velocity);
