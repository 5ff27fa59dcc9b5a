#pragma once

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

// Draws a beam to what its ray struck: the impact effect at the hit point and shown, the line stretched
// along its local Y to the hit distance × `lengthPerDistance`; without a hit the effect is hidden and the
// line runs out to its full length.
struct BeamLine {
    static constexpr float FullLength = 500.0f;

    static void Draw(const engine::ObjectHandle& line, const engine::ObjectHandle& effect,
                     const std::optional<engine::RaycastHit>& hit, float lengthPerDistance);
    // The children "Line" and "FXef" of a beam's object, where it has them.
    static void FindParts(const engine::GameObject& beam, engine::ObjectHandle& line,
                          engine::ObjectHandle& effect);
};
