#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

namespace engine {
class Camera;
}

// The battle camera rig: view-rectangle geometry and the hit shake.
class MainCamera : public engine::Component {
public:
    static MainCamera* instance;

    glm::vec3 BaseLoc{0.0f};         // local position when created; where the shake rests
    engine::ObjectHandle theCamera;  // the camera's object; the scene's main camera when not set
    engine::Tween shake;

    ~MainCamera() override;
    void created() override;

    // The point of the view rectangle `distance` in front of the camera, at fractions ws and hs of its half
    // width and half height (0 the centre, ±1 the edges). Without a camera, the zero point.
    glm::vec3 GetLocWH(float distance, float ws, float hs) const;
    // Top left, top right, bottom left, bottom right.
    std::array<glm::vec3, 4> GetCorners(float distance) const;
    // Back to BaseLoc, then a new shake of up to `strength` in a random direction across the view.
    void HitShake(float strength);
    // Behind the main camera.
    static glm::vec3 GetOutViewPos();

private:
    engine::Camera* camera() const;
};
