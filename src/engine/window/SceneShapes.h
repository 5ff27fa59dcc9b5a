#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The simple shape a window draws for an object of the scene.
enum class SceneShape {
    None,
    Planet,      // a shaded disc the size of its sphere collider
    Shield,      // a translucent ring with its ripples (any object with a ShieldRipple)
    Inhabitant,  // a small figure
    Ship,        // an arrow along its forward axis
    Projectile,  // a short line along its flight
    Beam,        // a line along the local Y of each part without particles, as long as that part is scaled
    Burst,       // short rays, as many and as long as its particles (any playing ParticleSystem)
};

// Which objects get which shape. The game gives these; the engine knows no template by name.
struct SceneShapeRules {
    // Copies of templates, by the start of the template's path ("Prefab/Planet/"): the first that fits.
    std::vector<std::pair<std::string, SceneShape>> templates;
    // Objects a scene builds, by name.
    std::vector<std::pair<std::string, SceneShape>> objects;

    SceneShape ofTemplate(std::string_view path) const {
        for (const auto& [prefix, shape] : templates)
            if (path.starts_with(prefix)) return shape;
        return SceneShape::None;
    }
    SceneShape ofObject(std::string_view name) const {
        for (const auto& [objectName, shape] : objects)
            if (name == objectName) return shape;
        return SceneShape::None;
    }
};

}  // namespace engine
