/*
 * Takes one airship through a flight that can be repeated. InitAirship copies the row, sets damage
 * and target and starts the path tween, whose callbacks record the point reached, set off the
 * attack and finish the flight. EndFlight, reached from the end of the path or from a touch,
 * clears tweens, pending steps and shots but only deactivates the object, so the same airship can
 * be launched again.
 */
#include "battle/AirShip.h"

#include "battle/GLayer.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/WeaponDamage.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"

namespace {

void Remove(engine::ObjectHandle& handle) {
    if (engine::GameObject* object = handle.get()) object->destroy();
    handle = {};
}

}  // namespace

float AirShip::DamageOf(const DFDataStruct& row) {
    return ScaledDamage(TitleRankValue(DataStruct::PLANE_DAMAGE), row.ATK,
                        PlayerDamageBuffs(DataStruct::PLANE_DAMAGE, row.ATKType));
}

std::string AirShip::TrailOf(int quality) {
    switch (quality) {
        case 2:
            return "Prefab/tuowei/fx_AirShipTrail02";
        case 3:
            return "Prefab/tuowei/fx_AirShipTrail03";
        case 4:
            return "Prefab/tuowei/fx_AirShipTrail04";
        default:
            return "Prefab/tuowei/fx_AirShipTrail01";
    }
}

void AirShip::started() {
    selfcollider = gameObject().getComponent<engine::CapsuleCollider>();
    if (!selfcollider) return;
    colheight = selfcollider->height;
    AddTuowei(data.Type);
}

void AirShip::destroyed() {
    Remove(laserTarget_);
}

// Needs colheight, which started reads first: the trail sits half a collider height back, so a
// height of 3 gives z = -1.5.
void AirShip::AddTuowei(int quality) {
    engine().instantiate(TrailOf(quality), &gameObject(), glm::vec3(0.0f, 0.1f, -colheight / 2));
}

void AirShip::InitAirship(const DFDataStruct& indata, engine::GameObject* user) {
    data = indata;
    type = indata.Atkmodle;
    Speed = indata.speed;
    // Worked out once per launch, so a buff gained in mid-flight does not change this attack.
    damage = DamageOf(indata);
    CurWayPoint = 0;
    if (user) gameObject().layer = user->layer;
    if (!waypoints.empty()) gameObject().transform().setPosition(waypoints.front());
    if (user && user->layer == GLayer::Player && PlanetView::_Instance)
        target = PlanetView::_Instance->gameObject().handle();
    else if (user && user->layer == GLayer::Planet && Player::instance)
        target = Player::instance->gameObject().handle();
    // A mode above 9 is placed on its first point but gets no path, and so no attack.
    if (type <= 9) FlyToTarget();
}

void AirShip::FlyToTarget() {
    if (waypoints.size() < 2) return;
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.speed = Speed;
    options.facing = engine::PathFacing::AlongPath;
    // The airship stands on point 0; the path goes on from there and keeps its indices.
    tween = engine().tweens().path(gameObject(), {waypoints.begin() + 1, waypoints.end()}, options);
    tween.setEase(engine::Ease::OutCubic)
        .onWaypoint([this](int index) {
            CurWayPoint = index;
            // With EventPoint at 2 this attacks on reaching waypoints[1].
            if (index == EventPoint - 1) Attack();
        })
        .onUpdate([this] {
            // Either flag turns the nose to the planet in place of the path's own heading.
            if (!bFireMoveLaser && !bFireBullet) return;
            gameObject().transform().lookAt(PlanetPoint());
        })
        .onComplete([this] { EndFlight(); });
}

bool AirShip::Flying() const {
    return gameObject().activeSelf();
}

void AirShip::EndFlight() {
    engine().tweens().killTweensOf(gameObject());
    tween = {};
    // These names must match those the attacks give to invoke, or a step could still run after the
    // flight has ended.
    for (const char* step : {"EndMoveLaser", "EndFireBullet", "ToPlanetMissile"}) cancelInvoke(step);
    Remove(efbullet);
    Remove(eflaser);
    Remove(laserTarget_);
    bFireMoveLaser = false;
    bFireBullet = false;
    gameObject().setActive(false);
}

void AirShip::onCollisionEnter(const engine::Collision&) {
    EndFlight();
}

void AirShip::onTriggerEnter(engine::Collider&) {
    EndFlight();
}

glm::vec3 AirShip::PlanetPoint() const {
    const engine::GameObject* planet = target.get();
    // Without a target the airship's own position stands in, so callers still get a point.
    return planet ? planet->transform().position() : gameObject().transform().position();
}
