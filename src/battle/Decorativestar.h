#pragma once

#include <array>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
struct Template;
}

// The planet's decorations: a stone and, one planet model in five, a star, placed behind the planet near
// the corners of the view and spun every frame; placed anew whenever the planet loads its model.
class Decorativestar : public engine::Component {
public:
    static Decorativestar* instance;
    static constexpr float kStarChance = 0.2f;
    static constexpr float kSpin = 0.2f;  // of each decoration's spin vector, in degrees a frame

    std::vector<const engine::Template*> stars;
    std::vector<const engine::Template*> stones;
    engine::ObjectHandle gstar;
    engine::ObjectHandle gstone;
    engine::ObjectHandle CurPlanet;

    ~Decorativestar() override;
    void created() override;
    void update(float deltaTime) override;

    void InitStar();

private:
    engine::GameObject* Place(const engine::Template& decoration, const glm::vec3& point);

    // The spin per frame of the star and of the stone: the turn their random unit vectors give in degrees,
    // worked out once when they are placed.
    std::array<glm::quat, 2> rota{};
    bool bSpawn = false;
};
