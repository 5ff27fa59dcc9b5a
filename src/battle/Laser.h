#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>

#include "battle/Projectile.h"
#include "data/ReadDFData.h"
#include "engine/core/GameObject.h"

// A beam: after a wind-up of DelayFireLineTime it strikes what it points at every frame, dealing the row's
// damage per second of contact in ticks of at least DamageInterval. The firing unit turns it and removes it
// when its attack ends. Its template holds the children "Line" (the beam) and "FXef" (the impact effect).
class Laser : public Projectile {
public:
    static inline float DelayFireLineTime = 2.0f;
    static constexpr float DamageInterval = 0.15f;
    static constexpr float Range = 200.0f;

    MissileData data;  // the row as it was when the beam was fired
    engine::ObjectHandle Line;
    engine::ObjectHandle FXef;
    bool Initialized = false;
    float damageper = 0;  // damage a second
    float dpsper = 0;     // meter figure a second
    int damageAttri = 0;
    engine::ObjectHandle target;  // the target named by the firing unit; the beam strikes what it points at
    float ShieldLimit = DamageInterval;  // seconds of contact since the last tick

    void created() override;
    void update(float deltaTime) override;
    std::shared_ptr<engine::Component> clone() const override;

    // Starts the wind-up of a beam from `inowner`'s side, with the row's numbers for this shot.
    void InitProjectile(engine::GameObject* intarget, const MissileData& indata, engine::GameObject* inowner);
    // Ends the wind-up: the beam shows and strikes from the next frame.
    void ActiveLine();

    // What the beam may strike: the other side, by the beam's layer.
    static uint32_t RayMask(int layer);

private:
    void Tick(const engine::GameObject& struck, glm::vec3 point);
};
