#pragma once

#include "battle/HomingProjectile.h"

namespace engine {
struct Collision;
}

// The homing missile of airships, enemy ships and missile rains. It flies an arc that bends to one side and
// straightens out by 85 % of its estimated flight, speeding up all the way, and explodes on the first thing
// it touches. Every homing missile ends at once, without a blast, when the planet is dead.
class LockMissile final : public HomingProjectile {
public:
    void InitProjectile(engine::GameObject* intarget, const MissileData& indata, engine::GameObject* inowner);
    void Fire();

    void fixedUpdate(float deltaTime) override;
    void onCollisionEnter(const engine::Collision& collision) override;

protected:
    friend class HomingProjectile;  // its step steers without a virtual call
    void Steer(float deltaTime, glm::vec3 toAim) override;
    bool EndsWithPlanet() const override { return true; }
};
