#pragma once

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

// Steering shots aimed at the planet strike within this many degrees of its facing.
inline constexpr float kPlanetAimAngle = 55.0f;

// Shorter than this, a vector has no direction.
inline constexpr float kShortestMotion = 1e-5f;

// The unit vector along `v`, or zero when `v` is too short to have a direction. Inline: every steering shot
// takes it each physics step.
inline glm::vec3 UnitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kShortestMotion ? v / length : glm::vec3(0.0f);
}

// A shot's motion for the coming step: it turns to look along `velocity` and its body takes that velocity.
inline void MoveAlong(engine::GameObject& shot, engine::Rigidbody* body, glm::vec3 velocity) {
    if (glm::length(velocity) > kShortestMotion)
        shot.transform().setRotation(engine::Transform::lookRotation(velocity));
    if (body) body->velocity = velocity;
}
