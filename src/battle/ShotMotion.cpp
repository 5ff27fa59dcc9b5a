#include "battle/ShotMotion.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kShortest = 1e-5f;
}

glm::vec3 UnitOrZero(glm::vec3 v) {
    const float length = glm::length(v);
    return length > kShortest ? v / length : glm::vec3(0.0f);
}

void MoveAlong(engine::GameObject& shot, engine::Rigidbody* body, glm::vec3 velocity) {
    if (glm::length(velocity) > kShortest)
        shot.transform().setRotation(engine::Transform::lookRotation(velocity));
    if (body) body->velocity = velocity;
}
