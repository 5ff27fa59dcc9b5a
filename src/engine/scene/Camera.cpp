#include "engine/scene/Camera.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FlagsVersion.h"

namespace engine {

float Camera::aspect() const {
    return aspectOf(aspect_, engine().screenSize());
}

// Compilers take a function named `main` for one that runs once and build it for size, which leaves the
// tag test a call to compare bytes; this one runs for every lock mark every frame. The camera found is kept
// until a flag it was picked by may have changed.
[[gnu::hot]] Camera* Camera::main() {
    static constexpr std::string_view kMainTag = "MainCamera";
    static uint64_t keptVersion = 0;  // none kept: versions count from 1
    static Camera* kept = nullptr;
    if (keptVersion == FlagsVersion::current()) return kept;
    Camera* found = nullptr;
    Engine::current().cameras().forEach([&](Camera& camera) {
        if (found) return;
        const GameObject& object = camera.gameObject();
        if (camera.enabled() && !object.isDestroyed() && object.activeInHierarchy() &&
            object.tag().size() == kMainTag.size() &&
            std::memcmp(object.tag().data(), kMainTag.data(), kMainTag.size()) == 0)
            found = &camera;
    });
    keptVersion = FlagsVersion::current();
    kept = found;
    return found;
}

float Camera::heightPerDepth() const {
    // A NaN field of view never equals the one kept: it is computed each time, as NaN.
    if (fieldOfView != heightFieldOfView_) {
        heightFieldOfView_ = fieldOfView;
        heightPerDepth_ = 2.0f * std::tan(glm::radians(fieldOfView) / 2.0f);
    }
    return heightPerDepth_;
}

glm::vec2 Camera::viewSizeAt(float depth) const {
    const float height = heightPerDepth() * depth;
    return {height * aspect(), height};
}

const Camera::Eye& Camera::eye() const {
    const Transform& transform = gameObject().transform();
    const uint64_t stamp = transform.world().stamp;
    if (stamp != eye_.stamp) {
        eye_.stamp = stamp;
        eye_.position = transform.position();
        eye_.inverseRotation = glm::inverse(transform.rotation());
    }
    return eye_;
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const Eye& view = eye();
    const glm::vec3 local = view.inverseRotation * (world - view.position);
    const glm::vec2 size = viewSizeAt(local.z);
    return {0.5f + local.x / size.x, 0.5f + local.y / size.y, local.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = worldToViewportPoint(world);
    return {glm::vec2(viewport) * engine().screenSize(), viewport.z};
}

glm::vec3 Camera::screenToViewportPoint(const glm::vec3& screen) const {
    return {glm::vec2(screen) / engine().screenSize(), screen.z};
}

glm::vec3 Camera::viewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& transform = gameObject().transform();
    const glm::vec2 size = viewSizeAt(viewport.z);
    const glm::vec3 local((viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, viewport.z);
    return transform.position() + transform.rotation() * local;
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 onNear = viewportToWorldPoint(screenToViewportPoint({screen, nearClipPlane}));
    return {onNear, glm::normalize(onNear - gameObject().transform().position())};
}

void Camera::created() {
    FlagsVersion::changed();
    engine().cameras().add(*this);
}

}  // namespace engine
