#pragma once

#include <glm/vec2.hpp>
#include <map>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

// Where each planet sits on its galaxy's canvas (2048 by 2048 units around the centre) and the closed
// orbit it follows once its galaxy is conquered, read from "Json/GalaxyLayout": galaxy id to a list of
// {"id", "x", "y", "orbit": [[x, y], ...]}.
struct PlanetPlace {
    int id = 0;
    glm::vec2 position{0.0f};
    std::vector<glm::vec2> orbit;  // empty: the planet stays where it is
};

class GalaxyLayout {
public:
    static constexpr std::string_view kResource = "Json/GalaxyLayout";

    // A missing or unreadable resource logs and gives an empty layout.
    static GalaxyLayout Load(const engine::Resources& resources);

    // The place of a planet, or null when the layout has none.
    const PlanetPlace* Find(int galaxyID, int planetID) const;

private:
    std::map<int, std::vector<PlanetPlace>> galaxies_;
};
