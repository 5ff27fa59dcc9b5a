/*
 * Flies a homing missile on a bent path and ends it on impact. InitProjectile launches it, then
 * Fire derives the flight estimate, starting speed and bend from the distance; FlyStep runs the
 * fixed step that uses Steer. A collision shows the effect, plays a sound, passes on the damage
 * and removes the missile.
 */
#include "battle/LockMissile.h"

#include <algorithm>
#include <cmath>

#include "battle/GameContent.h"
#include "battle/ProjectileImpact.h"
#include "engine/physics/Collision.h"
#include "engine/core/Engine.h"
#include "ui/MusicManager.h"

void LockMissile::InitProjectile(engine::GameObject* intarget, const MissileData& indata,
                                 engine::GameObject* inowner) {
    Launch(intarget, indata, inowner);
    Fire();
}

void LockMissile::Fire() {
    float distance = 0;
    if (!AimAtMoveTarget(distance)) return;
    // At distance 100 and SpeedMax 50, flytime is 2, speed starts at 22.5 and df is 7.875.
    flytime = distance / SpeedMax;
    speed = 0.45f * SpeedMax;
    df = 0.35f * speed;
}

// Inline in the step below, which calls it directly (a virtual function is otherwise kept out of line).
[[gnu::always_inline]] inline void LockMissile::Steer(float deltaTime, glm::vec3 toAim) {
    // As tt runs from 0 to SlowEnd * flytime, w rises from 0 to 1 at the halfway point and falls
    // back to 0.
    const float w = std::sin((1.0f - tt / (SlowEnd * flytime)) * pi);
    FlyAtMoveTarget(toAim, w * df);
    speed = std::max(speed, speed + 0.75f * SpeedMax * deltaTime);
}

void LockMissile::fixedUpdate(float deltaTime) {
    FlyStep<LockMissile>(deltaTime);
}

void LockMissile::onCollisionEnter(const engine::Collision& collision) {
    // A spent missile ignores further contacts, so it does not strike twice.
    if (spent() || !collision.gameObject) return;
    engine::GameObject& struck = *collision.gameObject;
    const glm::vec3 own = gameObject().transform().position();
    const bool touched = !collision.contacts.empty();
    const glm::vec3 contact = touched ? collision.contacts.front().point : glm::vec3(0.0f);
    ShowImpactEffect(data.efbaozha, touched ? contact : own, own - struck.transform().position());
    const int sounds = static_cast<int>(GameContent::MSBaozha.size());
    MusicManager::PlayExplosion(static_cast<size_t>(engine().random().rangeInt(0, sounds)));
    StrikeByName(struck, gameObject(), damage, contact, data.damagetype,
                 {data.radius, data.dps, static_cast<float>(damageAttri)});
    Remove();
}
