#pragma once

#include <glm/glm.hpp>

#include "battle/Pawn.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

// One inhabitant: walks on the planet's surface under a pull to its centre, and is flung off by explosions.
class Alien : public Pawn {
public:
    engine::Rigidbody* Rig = nullptr;
    bool useGravity = true;
    engine::CapsuleCollider* selfcollider = nullptr;
    glm::vec3 curMovepoint{0.0f};  // walk target, in the planet's local space
    int state = 0;                 // 0 idle, 1 walking, 2 flung
    engine::Animator* selfanimator = nullptr;
    float ftt = 6;
    float tt = 0;

    void created() override;
    void fixedUpdate(float deltaTime) override;
    void destroyed() override;

    void HitFly(glm::vec3 drection);
    void CalcMovePoint(float deltaTime);
};
