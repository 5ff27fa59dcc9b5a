/*
 * Shows a beam's reach by placing its impact effect and stretching its line from the ray result
 * the caller passes in.
 */
#include "battle/BeamLine.h"

void BeamLine::Draw(const engine::ObjectHandle& line, const engine::ObjectHandle& effect,
                    const std::optional<engine::RaycastHit>& hit, float lengthPerDistance) {
    float length = FullLength;
    if (hit) {
        if (engine::GameObject* fx = effect.get()) {
            fx->transform().setPosition(hit->point);
            fx->setActive(true);
        }
        // The factor converts world distance into line scale: a hit 40 away with a factor of 0.5
        // gives a Y scale of 20.
        length = hit->distance * lengthPerDistance;
    } else if (engine::GameObject* fx = effect.get()) {
        fx->setActive(false);
    }
    if (engine::GameObject* beam = line.get()) beam->transform().setLocalScale({0.5f, length, 0.5f});
}

// A child that is missing leaves the caller's handle as it was.
void BeamLine::FindParts(const engine::GameObject& beam, engine::ObjectHandle& line,
                         engine::ObjectHandle& effect) {
    if (engine::GameObject* child = beam.findChild("Line")) line = child->handle();
    if (engine::GameObject* child = beam.findChild("FXef")) effect = child->handle();
}
