#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"

namespace engine {
class ParticleSystem;
}

// A one-shot effect that removes itself once all its particle systems have stopped.
class ParticleAutoKill : public engine::Component {
public:
    std::vector<engine::ObjectHandle> particleSystems;  // objects carrying the effect's particle systems

    void started() override;
    void update(float deltaTime) override;

    static ParticleAutoKill* InitParticleAutoKill(std::string_view path, glm::vec3 pos, glm::quat rot);
    static ParticleAutoKill* InitParticleAutoKill(const engine::Template* effect, glm::vec3 pos, glm::quat rot);
    // Removed killTime seconds later when killTime > 0.
    static void InitParticleKillBy(const engine::Template* effect, glm::vec3 pos, glm::quat rot, float killTime);
    static void InitParticleKillBy(const engine::Template* effect, glm::vec3 pos, glm::quat rot, float delay,
                                   float killTime);
    static engine::GameObject* InitParticleKillBy(const engine::Template* effect, engine::GameObject& parent,
                                                  float killTime);
};
