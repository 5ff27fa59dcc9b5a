#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"

// A marker on the battle interface over the point a missile or shell will strike: each frame it moves to
// its target's point on the screen, and it removes itself once the target is gone.
// Its state lies on three cache lines, the first two shared with the component's own fields.
class alignas(64) LockMark : public engine::Component {
public:
    engine::ObjectHandle Target;
    engine::Transform* mark = nullptr;  // the marker's own place on the screen

    // A marker from the content registry's template under its lock-mark rectangle, following `target`;
    // nullptr when the registry, the template or the rectangle is missing.
    static LockMark* AddLockMark(engine::GameObject* target);
    void InitLockMark(engine::GameObject* intarget);

    void update(float deltaTime) override;

private:
    // What the marker's place was last worked out from. While all of it keeps its bits, so does the place,
    // and the marker is left where it is.
    struct Placed {
        const engine::Camera* camera = nullptr;  // none: not placed yet
        engine::Camera::View view;
        const engine::Transform* holder = nullptr;  // the marker's parent's
        uint64_t holderStamp = 0;
        glm::vec3 target{0.0f};
        glm::vec3 local{0.0f};  // the marker's local position it was given

        bool SameAs(const Placed& other) const;
    };
    Placed PlacedNow(const engine::Camera& camera, glm::vec3 target) const;

    Placed placed_;
};
