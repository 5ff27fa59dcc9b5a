/*
 * Works out points of the camera's view rectangle and shakes the rig on a hit. created() records
 * the resting position that HitShake returns to and publishes the rig through instance. GetLocWH
 * goes through camera(), which prefers theCamera, while GetOutViewPos reads the scene's main
 * camera directly.
 */
#include "battle/MainCamera.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/core/Engine.h"

MainCamera* MainCamera::instance = nullptr;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr double kShakeSeconds = 0.5;
constexpr int kShakeVibrato = 10;
constexpr float kOutViewDistance = 8.0f;

}  // namespace

MainCamera::~MainCamera() {
    // A newer rig may have taken over instance, and its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void MainCamera::created() {
    instance = this;
    BaseLoc = gameObject().transform().localPosition();
    if (!theCamera)
        if (engine::Camera* main = engine::Camera::main()) theCamera = main->gameObject().handle();
}

glm::vec3 MainCamera::GetLocWH(float distance, float ws, float hs) const {
    const engine::Camera* eye = camera();
    if (!eye) return glm::vec3(0.0f);
    const engine::Transform& tx = eye->gameObject().transform();
    // Half the rectangle's height: a field of view of 60 degrees at distance 10 gives about 5.77,
    // and an aspect of 2 makes the half width 11.5.
    const float h = std::tan(eye->fieldOfView / 2.0f * kDegreesToRadians) * distance;
    const float w = eye->aspect() * h;
    return tx.position() + tx.right() * w * ws + tx.up() * h * hs + tx.forward() * distance;
}

std::array<glm::vec3, 4> MainCamera::GetCorners(float distance) const {
    return {GetLocWH(distance, -1.0f, 1.0f), GetLocWH(distance, 1.0f, 1.0f), GetLocWH(distance, -1.0f, -1.0f),
            GetLocWH(distance, 1.0f, -1.0f)};
}

void MainCamera::HitShake(float strength) {
    // A hit during a running shake finds the rig off its rest; starting the next shake from there
    // could let it drift.
    gameObject().transform().setLocalPosition(BaseLoc);
    shake.kill();
    const glm::vec2 direction = engine().random().insideUnitCircle() * strength;
    shake =
        engine().tweens().shake(gameObject(), kShakeSeconds, glm::vec3(direction, 0.0f), kShakeVibrato, true);
}

glm::vec3 MainCamera::GetOutViewPos() {
    const engine::Camera* main = engine::Camera::main();
    if (!main) return glm::vec3(0.0f);
    const engine::Transform& tx = main->gameObject().transform();
    return tx.position() - tx.forward() * kOutViewDistance;
}

engine::Camera* MainCamera::camera() const {
    return theCamera ? engine::componentOf<engine::Camera>(theCamera) : engine::Camera::main();
}
