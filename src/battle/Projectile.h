#pragma once

#include <cmath>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The base of every projectile component: the unit that fired it and the damage it carries.
class Projectile : public engine::Component {
public:
    float damage = 0;  // first: it fills the room the component's own fields leave
    engine::ObjectHandle owner;

    // What a hit strikes is told by the struck object's name: the planet's shield or body, the player's
    // ship, or another unit, hurt through its own Pawn.
    enum class Struck { Planet, PlayerShip, Other };
    static Struck StruckBy(const engine::GameObject& struck) {
        const std::string_view name = struck.name();
        if (name == "Shield" || name == "Mesh") return Struck::Planet;
        if (name == "PLAYER") return Struck::PlayerShip;
        return Struck::Other;
    }

    // The space a fight takes: the camera rig at the origin, the planet 40 to 280 units ahead along +Z, and
    // the ships and their paths around them, with room to spare. A shot outside it has missed.
    static bool InBattleVolume(glm::vec3 position) {
        return std::abs(position.x) <= 400.0f && std::abs(position.y) <= 400.0f && position.z >= -200.0f &&
               position.z <= 700.0f;
    }

protected:
    // The shot belongs to `user` and takes its physics layer, so that it cannot strike its own side.
    void JoinSideOf(engine::GameObject* user) {
        owner = user ? user->handle() : engine::ObjectHandle();
        if (user) gameObject().layer = user->layer;
    }
};
