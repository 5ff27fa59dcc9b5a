/*
 * Flies a bomb shell at its aim and blasts the planet on contact. InitProjectile launches and aims
 * it, Steer sets its speed on the way, and the trigger callback shows the blast, deals the damage
 * and removes the shell.
 */
#include "battle/SpecilaBoom.h"

#include <algorithm>

#include "battle/ProjectileImpact.h"
#include "engine/physics/Collider.h"
#include "ui/MusicManager.h"

namespace {
constexpr float kShieldBlastRadius = 7.0f;
constexpr float kHullBlastRadius = 6.2f;
}  // namespace

void SpecilaBoom::created() {
    HomingProjectile::created();
    selfcollider = gameObject().getComponent<engine::Collider>();
    if (selfcollider) selfcollider->isTrigger = true;
}

void SpecilaBoom::InitProjectile(engine::GameObject* intarget, const MissileData& indata,
                                 engine::GameObject* inowner) {
    Launch(intarget, indata, inowner);
    Fire();
}

void SpecilaBoom::Fire() {
    float distance = 0;
    // With no aim to fly at, the flight time and speed are left as they were.
    if (!AimAtMoveTarget(distance)) return;
    flytime = distance / SpeedMax + SlowTime;
    speed = 0.52f * SpeedMax;
    df = 0;
}

void SpecilaBoom::Steer(float deltaTime, glm::vec3 toAim) {
    FlyAtMoveTarget(toAim, 0);
    // The slowing is per step, not per second: at 50 steps a second, 1.5 s takes 0.52 of SpeedMax
    // down to about 0.05. After that it gains 0.75 of SpeedMax each second.
    if (tt >= SlowTime)
        speed = std::max(speed, speed + 0.75f * SpeedMax * deltaTime);
    else
        speed = std::min(speed, 0.97f * speed);
}

void SpecilaBoom::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& struck = other.gameObject();
    // A shell already spent is ignored, so touching shield and hull together does not strike
    // twice.
    if (spent() || StruckBy(struck) != Struck::Planet) return;
    const float radius = struck.name() == "Shield" ? kShieldBlastRadius : kHullBlastRadius;
    const glm::vec3 hit = ShellHitPoint(struck, gameObject(), radius);
    const glm::vec3 own = gameObject().transform().position();
    const glm::vec3 up = own - struck.transform().position();
    // A zero hit point counts as none found, and the effect then appears at the shell itself.
    ShowImpactEffect(data.efbaozha, hit != glm::vec3(0.0f) ? hit : own, up);
    MusicManager::PlaySound(BlastSound);
    StrikeByName(struck, gameObject(), damage, hit, data.damagetype,
                 {data.radius, data.dps, static_cast<float>(damageAttri)});
    Remove();
}
