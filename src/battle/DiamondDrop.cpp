/*
 * Glides a picture toward a fixed point, while a key press just sets a flag that update acts on.
 */
#include "battle/DiamondDrop.h"

#include <utility>

#include "engine/input/InputEvent.h"

namespace {

const glm::vec3 kRest{-224.0f, 600.0f, 0.0f};

}  // namespace

void DiamondDrop::onKey(engine::Key key) {
    if (key == engine::Key::E) restart_ = true;
}

void DiamondDrop::update(float) {
    engine::GameObject* picture = MoveObj.get();
    // A restart asked for while there is no picture stays pending until one exists.
    if (!picture) return;
    glm::vec3 at = picture->transform().localPosition();
    // Clears the flag as it is read, so one press restarts the glide once, even if the centre
    // object is missing.
    if (std::exchange(restart_, false))
        if (const engine::GameObject* middle = center.get()) {
            const glm::vec4 local =
                gameObject().transform().worldToLocal() * glm::vec4(middle->transform().position(), 1.0f);
            at.x = local.x;
            at.y = local.y;
        }
    // The step shrinks with the distance: from 600 away it moves 60, then 54, so the picture slows
    // as it nears the point.
    at += kGlide * (kRest - at);
    picture->transform().setLocalPosition(at);
}
