#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A marker on the battle interface over the point a missile or shell will strike: each frame it moves to
// its target's point on the screen, and it removes itself once the target is gone.
class LockMark : public engine::Component {
public:
    engine::ObjectHandle Target;
    engine::Transform* mark = nullptr;  // the marker's own place on the screen

    // A marker from the content registry's template under its lock-mark rectangle, following `target`;
    // nullptr when the registry, the template or the rectangle is missing.
    static LockMark* AddLockMark(engine::GameObject* target);
    void InitLockMark(engine::GameObject* intarget);

    void update(float deltaTime) override;
};
