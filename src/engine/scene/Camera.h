#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/physics/Ray.h"

namespace engine {

// A perspective camera looking along its object's forward axis (+Z), up along its up axis. Screen points
// are pixels from the bottom left corner of the screen (Engine::screenSize), with z the depth in world
// units in front of the camera; viewport points are the same over [0, 1]².
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // Width over height: the screen's unless set.
    float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }

    // The first enabled camera of an active object tagged "MainCamera", in creation order.
    static Camera* main();

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 viewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 screenToViewportPoint(const glm::vec3& screen) const;
    // What a screen point depends on besides the world point: where the camera is and how it is turned
    // (its transform's world stamp), its field of view and aspect, and the screen. Points worked out
    // under views with the same bits are the same.
    struct View {
        uint64_t stamp = 0;
        float fieldOfView = 0.0f;
        float aspect = 0.0f;
        glm::vec2 screen{0.0f};
    };
    // Inline: every lock mark asks each frame. The screen is read once, for the aspect too.
    View view() const {
        const glm::vec2 screen = gameObject().engine().screenSize();
        return {gameObject().transform().world().stamp, fieldOfView, aspectOf(aspect_, screen), screen};
    }
    // From the near plane through the screen point.
    Ray screenPointToRay(const glm::vec2& screen) const;
    // Width and height of what the camera sees at `depth` in front of it.
    glm::vec2 viewSizeAt(float depth) const;

    void created() override;
    std::shared_ptr<Component> clone() const override { return std::make_shared<Camera>(*this); }

private:
    // The aspect set, or that of `screen`.
    static float aspectOf(const std::optional<float>& set, glm::vec2 screen) {
        return set ? *set : screen.x / screen.y;
    }
    // 2 tan(fieldOfView / 2): the view's height at depth 1, kept for the field of view it was made for.
    float heightPerDepth() const;

    // Where the camera is and the turn back from its world rotation, kept for the world stamp they were
    // worked out for: a camera that did not move costs a stamp test per point.
    struct Eye {
        uint64_t stamp = 0;
        glm::vec3 position{0.0f};
        glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    const Eye& eye() const;

    std::optional<float> aspect_;
    mutable float heightFieldOfView_ = std::numeric_limits<float>::quiet_NaN();
    mutable float heightPerDepth_ = 0.0f;
    mutable Eye eye_;
};

}  // namespace engine
