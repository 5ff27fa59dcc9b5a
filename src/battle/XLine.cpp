/*
 * Redraws a beam every frame along the object's forward direction, using a physics raycast.
 */
#include "battle/XLine.h"

#include "battle/BeamLine.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

void XLine::created() {
    BeamLine::FindParts(gameObject(), Line, FXef);
}

void XLine::update(float) {
    const engine::Transform& transform = gameObject().transform();
    BeamLine::Draw(Line, FXef, engine().physics().raycast({transform.position(), transform.forward()}), 0.5f);
}

std::shared_ptr<engine::Component> XLine::clone() const {
    // The handles are not copied, since they refer to this object's children; created finds the
    // copy's own.
    return std::make_shared<XLine>();
}
