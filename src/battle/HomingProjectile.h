#pragma once

#include <glm/glm.hpp>

#include "battle/GLayer.h"
#include "battle/PlanetView.h"
#include "battle/Projectile.h"
#include "battle/ShotMotion.h"
#include "data/ReadDFData.h"
#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
}

// A shot that steers at its aim in the physics step, faster and faster: the homing missile and the bomb
// shell. Launched at the planet or the player's ship, it flies at an aim object made for it on that target,
// and the aim object goes when the shot goes, whatever removes it. A shot that leaves the battle has missed
// and is removed.
// On cache lines of its own: what a physics step reads lies on the second, the first being the component's.
class alignas(64) HomingProjectile : public Projectile {
public:
    static constexpr float SlowEnd = 0.85f;  // share of the flight time after which the flight clock stops

private:
    bool spent_ = false;

public:
    // What a physics step reads, together after the projectile's own fields; the row comes after them.
    float speed = 5.5f;
    float SpeedMax = 0;       // the row's speed at launch: the reference of every speed rule, not a cap
    float flytime = 0;        // estimated seconds of flight
    float tt = 0;             // flight clock, seconds
    float pi = 0;             // phase of the arc, in [0, π]
    float df = 0;             // greatest sideways speed
    glm::vec3 sideDic{0.0f};  // the side the arc bends to
    engine::Rigidbody* mRig = nullptr;
    engine::ObjectHandle MoveTarget;  // what it steers at
    MissileData data;                 // the row as it was at launch
    engine::ObjectHandle target;      // what the launcher aimed it at
    int damageAttri = 0;

    void created() override;
    void fixedUpdate(float deltaTime) override;
    // Whatever removes the shot, its aim object goes too.
    void destroyed() override;

protected:
    // fixedUpdate of a shot of kind `Kind`: where Kind is final, its Steer and EndsWithPlanet are called
    // without a virtual call. Inline, so that the kind's step has its Steer inline too.
    template <class Kind>
    void FlyStep(float deltaTime);
    // Owner, row, damage, element and side from the launch, and what to steer at.
    void Launch(engine::GameObject* intarget, const MissileData& indata, engine::GameObject* inowner);
    // Draws the arc's side and phase and gives the distance to MoveTarget; false when there is nothing to
    // fly at, and the shot is removed.
    bool AimAtMoveTarget(float& distance);
    // One physics step of flight toward MoveTarget, `toAim` away, after the flight clock has advanced.
    virtual void Steer(float deltaTime, glm::vec3 toAim) = 0;
    // Flies along `toAim` at `speed`, plus `sideways` along the arc's side. Inline: each kind's Steer
    // calls it every physics step.
    void FlyAtMoveTarget(glm::vec3 toAim, float sideways) {
        MoveAlong(gameObject(), mRig, UnitOrZero(toAim) * speed + sideDic * sideways);
    }
    // Whether every shot of this kind ends once the planet is dead.
    virtual bool EndsWithPlanet() const { return false; }
    // A spent shot strikes nothing more; its aim object goes with it.
    void Remove();
    bool spent() const { return spent_; }

private:
    void AdvanceClock(float deltaTime) {
        const float end = SlowEnd * flytime;
        if (tt >= end)
            tt = end;
        else
            tt += deltaTime;
    }
    // MoveTarget becomes the planet (none when there is no planet).
    void AimAtPlanet();

    engine::ObjectHandle aim_;     // the aim object made for this shot, if any
    engine::ObjectHandle picked_;  // the unit singled out for this shot, if any
};

template <class Kind>
void HomingProjectile::FlyStep(float deltaTime) {
    if (spent_) return;
    // Steering turns the shot and sets its body's velocity: where it is stays the same all through.
    const glm::vec3 here = gameObject().transform().position();
    const engine::GameObject* aim = MoveTarget.get();
    if (flytime > 0 && aim) {
        AdvanceClock(deltaTime);
        static_cast<Kind&>(*this).Steer(deltaTime, aim->transform().position() - here);
    }
    // The planet's health first: it is seldom gone, and the kind's answer may be a virtual call.
    if (PlanetView::_Instance && PlanetView::_Instance->Health == 0.0f &&
        static_cast<const Kind&>(*this).EndsWithPlanet()) {
        Remove();
        return;
    }
    // A shot of the player's side whose target is gone flies at the planet instead.
    if (!aim && gameObject().layer == GLayer::Player) AimAtPlanet();
    if (!InBattleVolume(here)) Remove();
}
