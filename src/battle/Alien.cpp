#include "battle/Alien.h"

#include <algorithm>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "battle/PlanetView.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomPoints.h"
#include "engine/physics/Rigidbody.h"
#include "ui/MusicManager.h"

namespace {

constexpr float kPull = 9.8f;
constexpr float kFlightStartSpeed = 25.0f;
constexpr float kFlightEndSpeed = 6.0f;
constexpr float kFlightRate = 2.25f;  // flight progress a second
constexpr float kWalkTime = 6.0f;     // a walk to one target lasts up to this many seconds
constexpr float kWalkRate = 0.35f;    // share of the way to the target covered a second
constexpr float kWalkHeight = 0.65f;  // walk targets lie this many capsule heights above the surface

glm::vec3 PlanetPosition() {
    return PlanetView::_Instance->gameObject().transform().position();
}

// The constraints with the rotation set free; frozen position axes stay frozen.
engine::RigidbodyConstraints WithRotationFree(engine::RigidbodyConstraints constraints) {
    return static_cast<engine::RigidbodyConstraints>(
        static_cast<uint8_t>(constraints) &
        static_cast<uint8_t>(engine::RigidbodyConstraints::FreezePosition));
}

}  // namespace

void Alien::created() {
    Rig = gameObject().getComponent<engine::Rigidbody>();
    if (Rig) Rig->mass = 1;
    selfcollider = gameObject().getComponent<engine::CapsuleCollider>();
    selfanimator = gameObject().getComponent<engine::Animator>();
    // Both bools exist from the start (unset reads false too), so a later choice only changes them.
    if (selfanimator) {
        selfanimator->SetBool("Walk", false);
        selfanimator->SetBool("Idle", false);
    }
    curMovepoint = gameObject().transform().localPosition();
}

// Every inhabitant steps each physics step: built as one body with the calls made here inlined, so the
// step neither calls nor saves registers for the choice, the pull, the turn or the walk.
[[gnu::flatten]] void Alien::fixedUpdate(float deltaTime) {
    ChooseIdleOrWalk(deltaTime);
    if (!PlanetView::_Instance) return;
    engine::Transform& transform = gameObject().transform();
    const glm::vec3 toCentre = PlanetPosition() - transform.position();
    // The flight before the turn, which touches neither the body's velocity nor the flight clock: nothing
    // worked out here is kept across the turn's call.
    if (state == kFlung) {
        tt = std::min(1.0f, tt + deltaTime * kFlightRate);
        if (Rig && glm::length(toCentre) > 0.0f)
            Rig->velocity =
                glm::normalize(-toCentre) * (kFlightStartSpeed + (kFlightEndSpeed - kFlightStartSpeed) * tt);
    }
    if (useGravity && glm::length(toCentre) > 0.0f) {
        const glm::vec3 down = glm::normalize(toCentre);
        if (Rig) Rig->addForce(down * kPull);
        SetUpAxis(transform, -down);
    }
    if (state == kWalking) CalcMovePoint(deltaTime);
}

// A flung inhabitant keeps flying: it makes no more idle/walk choices.
void Alien::ChooseIdleOrWalk(float deltaTime) {
    if (state == kFlung) return;
    if (ftt < kChoiceTime) {
        ftt += deltaTime;
        return;
    }
    const bool walk = engine().random().value() > 0.5f;
    if (selfanimator) {
        selfanimator->SetBool("Walk", walk);
        selfanimator->SetBool("Idle", !walk);
    }
    state = walk ? kWalking : kIdle;
    ftt = 0;
}

void Alien::CalcMovePoint(float deltaTime) {
    engine::Transform& transform = gameObject().transform();
    engine::RandomSource& random = engine().random();
    if (tt > random.value() * kWalkTime) {
        glm::vec3 direction;
        for (int axis = 0; axis < 3; ++axis) direction[axis] = random.rangeFloat(-1, 1);  // x, y, z in turn
        if (glm::length(direction) == 0.0f) return;
        const float height = selfcollider ? selfcollider->height : 0.0f;
        const glm::vec3 target =
            PlanetPosition() +
            glm::normalize(direction) * (PlanetView::_Instance->oriRadius + height * kWalkHeight);
        const engine::GameObject* model = gameObject().parent();
        curMovepoint =
            model ? glm::vec3(model->transform().worldToLocal() * glm::vec4(target, 1.0f)) : target;
        tt = 0;
        return;
    }
    tt += deltaTime;
    transform.setLocalPosition(transform.localPosition() +
                               ((curMovepoint - transform.localPosition()) * (deltaTime * kWalkRate)));
}

void Alien::HitFly(glm::vec3) {
    if (state == kFlung) return;  // already on its way
    state = kFlung;
    tt = 0;
    if (selfanimator) selfanimator->setEnabled(false);
    if (selfcollider) selfcollider->setEnabled(false);
    useGravity = false;
    gameObject().setParent(nullptr);
    engine::RandomSource& random = engine().random();
    if (random.value() > 0.2f)
        MusicManager::PlaySound("音乐音效/人声/炸飞" + std::to_string(random.rangeInt(1, 8)));
    if (Rig) {
        Rig->constraints = WithRotationFree(Rig->constraints);
        Rig->angularVelocity = engine::insideUnitSphere(random) * 10.0f;
    }
    if (PlanetView* planet = PlanetView::_Instance) {
        planet->curPersons -= 1;
        planet->RemoveAlien(this);
    }
    gameObject().destroy(kFlightLife);
}

void Alien::destroyed() {
    if (PlanetView::_Instance) PlanetView::_Instance->RemoveAlien(this);
}

void Alien::SetUpAxis(engine::Transform& transform, glm::vec3 up) {
    transform.setRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(up)));
}
