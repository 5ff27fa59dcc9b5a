#pragma once

namespace engine {
class ComponentKinds;
}

// The self-running visual components as template kinds: "CustomRotation" (speed), "RotateItem" (speed),
// "Shake", "Mist", "DestoryAnimation" and "OnParticleOver" (state, layer).
void AddVisualKinds(engine::ComponentKinds& kinds);
