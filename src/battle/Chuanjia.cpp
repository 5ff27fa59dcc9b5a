/*
 * Carries a shell from its launch data to its impact. InitChuanjia copies the row and hangs the
 * trail, Fire picks an aim point and starts a turn, and the end of that turn sets State to Homing
 * so that update steers the shell from then on. A trigger contact with the planet deals the blast.
 * That contact, a Fire with no aim point and leaving the battle volume all end in Remove.
 * InitChuanjia has to run before an impact, which reads the damage and the row it stored.
 */
#include "battle/Chuanjia.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/PlanetView.h"
#include "battle/ProjectileImpact.h"
#include "battle/ShotMotion.h"
#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "ui/MusicManager.h"

namespace {
constexpr float kShieldBlastRadius = 6.0f;
constexpr float kHullBlastRadius = 5.0f;
constexpr glm::vec3 kTrailOffset{0.0f, 0.0f, -0.2f};
}  // namespace

void Chuanjia::created() {
    mRig = gameObject().getComponent<engine::Rigidbody>();
}

std::string Chuanjia::TrailOf(int element) {
    // Element 3 gives "fx_tuowei03", while 0 or 7 falls back to "fx_tuowei01".
    const int trail = element >= 2 && element <= 4 ? element : 1;
    return "Prefab/tuowei/fx_tuowei0" + std::to_string(trail);
}

void Chuanjia::InitChuanjia(const MissileData& indata, engine::GameObject* user) {
    data = indata;
    damage = data.damage;
    damageAttri = data.damageAttri;
    JoinSideOf(user);
    AddTuoWei();
}

void Chuanjia::AddTuoWei() {
    // The element picks the template, so damageAttri must be set before this call.
    engine().instantiate(TrailOf(damageAttri), &gameObject(), kTrailOffset);
}

void Chuanjia::Fire() {
    // Ends the spin before the turn starts, as update would otherwise keep changing the rotation
    // that the turn is setting.
    State = Idle;
    engine::GameObject* aim =
        PlanetView::_Instance ? PlanetView::_Instance->GetPlanetTarget(kPlanetAimAngle) : nullptr;
    if (!aim) {
        // Nothing to strike: no planet to aim at.
        Remove();
        return;
    }
    // Kept as a handle, so that update and destroyed can both tell when the aim point is already
    // gone.
    MoveTarget = aim->handle();
    engine().tweens().lookAt(gameObject(), aim->transform().position(), TurnTime).onComplete([this] {
        State = Homing;
    });
}

void Chuanjia::update(float) {
    // A removed shell may still get a frame, and it must neither move nor be removed twice.
    if (spent_) return;
    engine::Transform& transform = gameObject().transform();
    if (State == Homing) {
        // The direction is worked out anew each frame, so the shell follows an aim point that
        // moves with the planet.
        if (const engine::GameObject* aim = MoveTarget.get())
            MoveAlong(gameObject(), mRig,
                      UnitOrZero(aim->transform().position() - transform.position()) * speed);
    } else if (State == Spinning) {
        // Multiplying on the right turns the shell about its own axis; at 12 degrees a call, a
        // full turn takes 30 frames.
        transform.setLocalRotation(transform.localRotation() *
                                   glm::angleAxis(glm::radians(SpinPerFrame), glm::vec3(0, 1, 0)));
    }
    if (!InBattleVolume(transform.position())) Remove();
}

void Chuanjia::onTriggerEnter(engine::Collider& other) {
    engine::GameObject& struck = other.gameObject();
    // The first planet contact wins: spent_ keeps a shell that touches both shield and hull from
    // striking twice.
    if (spent_ || StruckBy(struck) != Struck::Planet) return;
    State = Idle;
    const float radius = struck.name() == "Shield" ? kShieldBlastRadius : kHullBlastRadius;
    const glm::vec3 hit = ShellHitPoint(struck, gameObject(), radius);
    const glm::vec3 own = gameObject().transform().position();
    // A hit point of exactly zero stands for no point found, and the effect then appears at the
    // shell itself.
    ShowImpactEffect(data.efbaozha, hit != glm::vec3(0.0f) ? hit : own, own - struck.transform().position());
    MusicManager::PlaySound(BlastSound);
    StrikeByName(struck, gameObject(), damage, hit, data.damagetype,
                 {data.radius, data.dps, static_cast<float>(damageAttri)});
    Remove();
}

void Chuanjia::Remove() {
    spent_ = true;
    gameObject().destroy();
}

void Chuanjia::destroyed() {
    if (engine::GameObject* aim = MoveTarget.get()) aim->destroy();
}
