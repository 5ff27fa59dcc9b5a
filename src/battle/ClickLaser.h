#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

// A laser shot of the player's side on a beam object whose forward axis is the beam: the tap laser fires
// once and goes, the long-press beam fires every frame while it is held. The object is hidden when the
// component is created.
class ClickLaser : public engine::Component {
public:
    static constexpr float XuliTime = 2.0f;          // seconds the long-press gauge takes to charge
    static constexpr float ChanganLaserTime = 6.0f;  // seconds the long-press beam fires
    static constexpr float kHitPeriod = 0.2f;
    static constexpr float kRange = 80.0f;

    float disto = 0;   // from the laser to its aim point
    float damage = 0;  // per hit
    float dps = 0;     // what each hit on the planet adds to the damage-per-second meter
    float tt = 0;      // seconds since the last hit

    void created() override;

    // One tap shot toward `end`; the laser object goes 0.25 s later. It takes the physics layer of `user`.
    void StartFire(glm::vec3 end, engine::GameObject* user);
    // One frame of the long-press beam toward `end`.
    void Changan(glm::vec3 end, engine::GameObject* user);
    // The damage and meter figure of a hit for the multiplier `beilv` (1 a tap, 2 the beam).
    void CalcDamage(float beilv);
    // One frame of the laser: the ray test, a hit when one is due, and the beam's length. `Sc` is the base
    // scale of the beam.
    void Fire(glm::vec3 Sc);
    void SetActive(bool bActive);
    bool bActiveSelf() const;

private:
    void Strike(engine::GameObject& struck, glm::vec3 point);
};
