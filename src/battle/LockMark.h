#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "battle/LockMarkWatch.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"

// A marker on the battle interface over the point a missile or shell will strike: each frame it moves to
// its target's point on the screen, and it removes itself once the target is gone.
// What a frame reads while nothing moved lies on the first cache line, with the component's own fields.
class alignas(64) LockMark : public engine::Component {
    // Its number with the lock marks' watch; first, in the component's spare bytes.
    uint32_t number_ = LockMarkWatch::kNoNumber;

public:
    engine::ObjectHandle Target;
    engine::Transform* mark = nullptr;  // the marker's own place on the screen

    ~LockMark() override;

    // A marker from the content registry's template under its lock-mark rectangle, following `target`;
    // nullptr when the registry, the template or the rectangle is missing.
    static LockMark* AddLockMark(engine::GameObject* target);
    void InitLockMark(engine::GameObject* intarget);

    void update(float deltaTime) override;

private:
    // What the marker's place was last worked out from. While all of it keeps its bits, so does the place,
    // and the marker is left where it is. A world stamp is never given twice, so the view's tells the
    // camera's transform too (a point depends on nothing else of the camera), and the holder's tells the
    // marker's parent.
    struct Placed {
        engine::Camera::View view;  // stamp 0: not placed yet
        uint64_t holderStamp = 0;   // the marker's parent's world stamp, 0 for none
        glm::vec3 target{0.0f};
        glm::vec3 local{0.0f};  // the marker's local position it was given

        bool SameAs(const Placed& other) const;
    };
    Placed PlacedNow(const engine::Camera::View& view, glm::vec3 target) const;
    // Moves the marker to the target's point on the screen under `now`. Out of line: most frames leave the
    // marker where it is, and need not keep registers for it.
    [[gnu::noinline]] void Place(const engine::Camera& camera, const Placed& now);

    Placed placed_;
};
