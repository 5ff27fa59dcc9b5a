#pragma once

namespace engine {
class ComponentKinds;
}

// The projectile and beam components that templates name: "Laser", "XLine" and "LineRenderAnim" (uvSpeed).
void AddProjectileKinds(engine::ComponentKinds& kinds);
