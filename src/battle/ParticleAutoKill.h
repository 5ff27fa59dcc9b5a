#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveSlots.h"
#include "engine/scene/Template.h"

namespace engine {
class ParticleSystem;
}

// A one-shot effect that removes itself once every particle system of it still there has stopped (at
// once when it has none), and the static ways to spawn effects.
// On cache lines of its own: while its first system plays, a frame reads only the component's first line.
class alignas(64) ParticleAutoKill : public engine::Component {
public:
    // A particle system of the effect and its ticket in the engine's component slots, live until the
    // system's object is let go: telling it is still there reads neither the system nor a shared pointer's
    // count, which lies on a line of its own.
    struct Watched {
        const engine::ParticleSystem* system;
        engine::LiveSlots::Ticket ticket;
    };

private:
    // particleSystems' first, none without one, in the room the component's fields leave.
    Watched first_{nullptr, {}};

public:
    // The effect's particle systems, its children's included, as they were when it first became active.
    std::vector<Watched> particleSystems;

    void created() override;
    void update(float deltaTime) override;

    // A copy of the effect at pos and rot that removes itself; nullptr without a template.
    static ParticleAutoKill* InitParticleAutoKill(std::string_view path, glm::vec3 pos, glm::quat rot);
    static ParticleAutoKill* InitParticleAutoKill(const engine::Template* effect, glm::vec3 pos,
                                                  glm::quat rot);
    // A copy of the effect at pos and rot, removed killTime seconds later when killTime > 0.
    static void InitParticleKillBy(const engine::Template* effect, glm::vec3 pos, glm::quat rot,
                                   float killTime);
    // The same, once `delay` seconds have passed.
    static void InitParticleKillBy(const engine::Template* effect, glm::vec3 pos, glm::quat rot, float delay,
                                   float killTime);
    // A copy of the effect under `parent`, removed killTime seconds later when killTime > 0.
    static engine::GameObject* InitParticleKillBy(const engine::Template* effect, engine::GameObject& parent,
                                                  float killTime);
};
