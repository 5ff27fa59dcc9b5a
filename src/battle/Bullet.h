#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "battle/Projectile.h"
#include "data/ReadDFData.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

class Pawn;

namespace engine {
class ParticleSystem;
}

// A gun burst: eight ray hits spread evenly over the row's duration. A burst aimed at an enemy ship hurts
// that ship on every hit whatever its rays strike. The firing unit removes it when its attack ends.
class Bullet : public Projectile {
public:
    engine::ParticleSystem* ps = nullptr;  // may be absent
    MissileData data;                      // the row as it was when the burst was fired
    float damageper = 0;                   // damage of one hit
    engine::ObjectHandle target;
    Pawn* enemy = nullptr;  // the target's Pawn when fired; valid while `target` exists
    float dpsper = 0;       // meter figure of one hit
    int damageAttri = 0;
    int times = 8;

    void started() override;

    // Starts the burst from `inowner`'s side at `intarget`, with the row's numbers for this shot.
    void InitProjectile(engine::GameObject* intarget, const MissileData& indata, engine::GameObject* inowner);

    // What the rays may strike: the other side, by the bullet's layer.
    static uint32_t RayMask(int layer);

private:
    void Tick();

    engine::Tween clock_;
    std::vector<float> hitCustom_;  // a hit's extra values, filled again in place on every hit
};
