/*
 * Flies a rocket straight and ends it once. update drives it along direction and counts its flight
 * time; a collision or the end of its range leads to BlowUp. The zero speed set there is also the
 * flag that makes update and onCollisionEnter return from then on.
 */
#include "battle/Missile.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/ParticleAutoKill.h"
#include "battle/Pawn.h"
#include "battle/ProjectileImpact.h"
#include "battle/ShotMotion.h"
#include "engine/physics/Collision.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

void Missile::created() {
    mRig = gameObject().getComponent<engine::Rigidbody>();
}

void Missile::InitProjectile(glm::vec3 inderation, const MissileData& indata, engine::GameObject* user) {
    direction = inderation;
    data = indata;
    damage = data.damage;
    damageAttri = data.damageAttri;
    JoinSideOf(user);
}

void Missile::update(float deltaTime) {
    if (speed <= 0) return;
    MoveAlong(gameObject(), mRig, direction * speed);
    df += deltaTime;
    // df counts seconds, so the range becomes a time: 200 / 205 is about 0.98 s. The check on
    // speed above keeps the divisor positive.
    if (df > Range / speed) BlowUp(gameObject().transform().position());
}

void Missile::onCollisionEnter(const engine::Collision& collision) {
    if (speed <= 0 || !collision.gameObject) return;
    const bool touched = !collision.contacts.empty();
    const glm::vec3 point = touched ? collision.contacts.front().point : glm::vec3(0.0f);
    // Without a contact point the blast shows at the rocket's own position, while the strike below
    // still gets the zero point.
    BlowUp(touched ? point : gameObject().transform().position());
    if (StruckBy(*collision.gameObject) == Struck::Planet)
        StrikeByName(*collision.gameObject, gameObject(), damage, point, DamageMissile,
                     {data.radius, data.dps, static_cast<float>(damageAttri)});
}

void Missile::BlowUp(glm::vec3 point) {
    speed = 0;
    if (mRig) mRig->velocity = glm::vec3(0.0f);
    // With no effect name or no template the rocket is still removed, just without a blast.
    if (!data.efbaozha.empty())
        if (const engine::Template* blast = engine().templates().load(data.efbaozha))
            ParticleAutoKill::InitParticleKillBy(blast, point, glm::quat(1, 0, 0, 0), BlastLife);
    gameObject().destroy();
}
