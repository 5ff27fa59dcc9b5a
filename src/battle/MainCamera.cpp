#include "battle/MainCamera.h"

#include "engine/Camera.h"

MainCamera* MainCamera::instance = nullptr;

MainCamera::~MainCamera() {
    if (instance == this) instance = nullptr;
}

void MainCamera::created() {
    instance = this;
}

glm::vec3 MainCamera::GetLocWH(float, float, float) const {
    return {};
}

std::array<glm::vec3, 4> MainCamera::GetCorners(float) const {
    return {};
}

void MainCamera::HitShake(float) {}

glm::vec3 MainCamera::GetOutViewPos() {
    return {};
}

engine::Camera& MainCamera::camera() const {
    return *theCamera;
}
