#pragma once

#include <glm/glm.hpp>

#include "battle/Pawn.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Rigidbody;
class Transform;
}  // namespace engine

// One inhabitant: walks on the planet's surface under a pull to its centre, and is flung off by explosions.
class Alien : public Pawn {
public:
    static constexpr int kIdle = 0, kWalking = 1, kFlung = 2;  // values of `state`
    static constexpr float kChoiceTime = 5.5f;                 // seconds between idle/walk choices
    static constexpr float kFlightLife = 5.5f;                 // seconds a flung inhabitant lives

    // What each physics step reads, together after the unit's own fields, the walk target last.
    engine::Rigidbody* Rig = nullptr;
    int state = 0;  // 0 idle, 1 walking, 2 flung
    float ftt = 6;
    float tt = 0;  // walk timer; flight progress from 0 to 1 while flung
    bool useGravity = true;
    glm::vec3 curMovepoint{0.0f};  // walk target, in the planet model's local space
    engine::CapsuleCollider* selfcollider = nullptr;
    engine::Animator* selfanimator = nullptr;

    void created() override;
    void fixedUpdate(float deltaTime) override;
    void destroyed() override;

    // Flings it off the planet, away from the centre whatever the direction given; removed 5.5 s later.
    void HitFly(glm::vec3 drection);
    void CalcMovePoint(float deltaTime);

    // Turns the object so that its up axis points along `up` (not zero), as a spawned inhabitant stands.
    static void SetUpAxis(engine::Transform& transform, glm::vec3 up);

private:
    void ChooseIdleOrWalk(float deltaTime);
};
