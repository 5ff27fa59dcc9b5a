/*
 * Flies an enemy ship along its waypoints, fires its shot at one of them and ends the ship at a
 * kill or at the end of the path. InitAirship starts the path tween, whose waypoint callback calls
 * Attack; the attack then pauses and resumes that same tween around its turns. Later steps reach
 * the shots through eflaser and efbullet, so a shot that is already gone is skipped. KilledBy
 * stops the tweens and the timed call before the ship tumbles or explodes.
 */
#include "battle/PlanetShip.h"

#include <algorithm>

#include "battle/Bullet.h"
#include "battle/Laser.h"
#include "battle/LockMissile.h"
#include "battle/Player.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"

namespace {

constexpr double kTumbleTime = 0.6;
constexpr float kTumbleReach = 4.0f;
constexpr float kTumbleSpin = 18.0f;  // degrees a frame about each of two axes, at most

void Remove(const engine::ObjectHandle& handle) {
    if (engine::GameObject* object = handle.get()) object->destroy();
}

}  // namespace

void PlanetShip::InitAirship(const AirShipDataStruct& indata, engine::GameObject* user) {
    data = indata;
    Atkmodle = indata.Atkmodle;
    Type = indata.Type;
    target = Player::instance ? Player::instance->gameObject().handle() : engine::ObjectHandle();
    if (user) gameObject().layer = user->layer;
    HealthMax = Health = static_cast<float>(indata.HP);
    if (Atkmodle > 10) MoveToTarget();
    InitBlood(indata.Type);
    if (!Player::instance) return;
    auto& ships = Player::instance->planetShips;
    // A repeated call does not list the ship twice.
    if (std::ranges::find(ships, this) == ships.end()) ships.push_back(this);
    // Adds the ship to the total that PlanetView::EndApproachMove hands to the approach summary.
    if (CurrentStage() == Stage_Type::Distance) Player::instance->FirstStageAllPlanes += 1;
}

void PlanetShip::MoveToTarget() {
    const engine::PathOptions options = EnemyShip::PathAtSpeed(data.speed);
    // The ship stands on waypoint 0; the path goes on from there.
    std::vector<glm::vec3> ahead;
    // With one waypoint nothing is left ahead; an empty list is skipped because begin() + 1 would
    // lie past its end.
    if (!waypoints.empty()) ahead.assign(waypoints.begin() + 1, waypoints.end());
    tween = engine().tweens().path(gameObject(), std::move(ahead), options);
    tween.setEase(engine::Ease::Linear)
        .onWaypoint([this](int index) {
            CurWayPoint = index;
            if (index == AttackWaypoint) Attack();
        })
        .onUpdate([this] {
            // The sweeping beam of mode 13 and the burst of mode 15 need the ship to face the
            // player while it moves; at other times both flags are off and the path alone guides
            // it.
            if (!bFireMoveLaser && !bFaceTarget_) return;
            if (engine::GameObject* player = target.get())
                gameObject().transform().lookAt(player->transform().position());
        })
        .onComplete([this] { gameObject().destroy(); });
}

void PlanetShip::Attack() {
    engine::GameObject* player = target.get();
    switch (Atkmodle) {
        case 11:
            ToPlayerMissile();
            break;
        case 12:
            // The flight is not paused in this mode. The burst itself is turned to the player on
            // each step, so the ship keeps its course.
            HoldBurst(
                ToPlayerBullet(),
                [this] {
                    engine::GameObject* burst = efbullet.get();
                    engine::GameObject* aim = target.get();
                    if (burst && aim) burst->transform().lookAt(aim->transform().position());
                },
                [] {});
            break;
        case 13:
            if (!player) break;
            tween.pause();
            TurnTo(player->transform().position(), 1.0, [this] {
                ToPlayerLaser();
                // The ship stands still for this delay after the shot. EndMoveLaser then runs
                // twice, first to fly on and MoveLaserTime seconds later to end the beam.
                invoke("EndMoveLaser", Laser::DelayFireLineTime, [this] { EndMoveLaser(); });
            });
            break;
        case 15:
            if (!player) break;
            tween.pause();
            TurnTo(player->transform().position(), 0.5, [this] {
                tween.resume();
                bFaceTarget_ = true;
                HoldBurst(
                    ToPlayerBullet(), [] {},
                    [this] {
                        bFaceTarget_ = false;
                        // The ship halts before it turns back, so that the path does not carry it
                        // on until TurnBackToPath resumes the flight.
                        tween.pause();
                        TurnBackToPath(0.5);
                    });
            });
            break;
        default:
            break;
    }
}

void PlanetShip::EndMoveLaser() {
    // The flag tells the two calls apart. While it is true, the flight's update also keeps the
    // ship, and with it the beam, turned to the player.
    if (!bFireMoveLaser) {
        bFireMoveLaser = true;
        tween.resume();
        invoke("EndMoveLaser", MoveLaserTime, [this] { EndMoveLaser(); });
        return;
    }
    Remove(eflaser);
    tween.pause();
    bFireMoveLaser = false;
    TurnBackToPath(1.0);
}

void PlanetShip::TurnTo(glm::vec3 point, double seconds, std::function<void()> then) {
    engine().tweens().lookAt(gameObject(), point, seconds).onComplete(std::move(then));
}

void PlanetShip::TurnBackToPath(double seconds) {
    // With CurWayPoint 2 and five waypoints, next is 3 and the ship turns to it. With three
    // waypoints, 3 is past the last index and there is nothing to turn to.
    const size_t next = static_cast<size_t>(CurWayPoint) + 1;
    if (next >= waypoints.size()) {
        tween.resume();
        return;
    }
    TurnTo(waypoints[next], seconds, [this] { tween.resume(); });
}

void PlanetShip::HoldBurst(float duration, std::function<void()> everyStep, std::function<void()> then) {
    // The value from 0 to 1 is unused: the tween is a clock bound to the ship, so killTweensOf in
    // KilledBy stops it together with the flight.
    engine()
        .tweens()
        .value(gameObject(), 0.0f, 1.0f, duration, [](float) {})
        .onUpdate(std::move(everyStep))
        .onComplete([this, then = std::move(then)] {
            Remove(efbullet);
            then();
        });
}

MissileData* PlanetShip::ShotRow() const {
    return ReadDFData::_instance ? ReadDFData::_instance->GetMissileDataById(data.resID) : nullptr;
}

engine::GameObject* PlanetShip::MakeShot(const MissileData& row, glm::vec3 offset) {
    const engine::Transform& ship = gameObject().transform();
    return engine().instantiate(row.path, ship.position() + offset, ship.rotation());
}

float PlanetShip::ToPlayerLaser() {
    MissileData* row = ShotRow();
    if (!row) return 0;
    row->duration = 2;
    row->damage = 1;
    if (engine::GameObject* shot = MakeShot(*row, 0.35f * gameObject().transform().forward())) {
        // As a child the beam turns with the ship, which is how turning the ship sweeps it.
        shot->setParent(&gameObject(), true);
        if (auto* laser = shot->getComponent<Laser>())
            laser->InitProjectile(target.get(), *row, &gameObject());
        eflaser = shot->handle();
    }
    return row->duration;
}

float PlanetShip::ToPlayerBullet() {
    MissileData* row = ShotRow();
    if (!row) return 0;
    // The same figure goes to the shot and back to the caller, so HoldBurst keeps the burst for
    // these 2 seconds.
    row->duration = 2;
    row->damage = 1;
    const engine::Transform& ship = gameObject().transform();
    if (engine::GameObject* shot = MakeShot(*row, 0.25f * ship.forward() - 0.15f * ship.up())) {
        shot->setParent(&gameObject(), true);
        shot->addComponent<Bullet>().InitProjectile(target.get(), *row, &gameObject());
        efbullet = shot->handle();
    }
    return row->duration;
}

void PlanetShip::ToPlayerMissile() {
    MissileData* row = ShotRow();
    if (!row) return;
    // The missile is not made a child of the ship and gets twice its speed, 6 for a ship of speed
    // 3.
    row->speed = 2 * data.speed;
    row->damage = 1;
    if (engine::GameObject* shot = MakeShot(*row, 0.25f * glm::vec3(0.0f, -1.0f, 0.0f)))
        shot->addComponent<LockMissile>().InitProjectile(target.get(), *row, &gameObject());
}

AirShipDataStruct PlanetShip::RidingRow(const AirShipDataStruct& row) {
    AirShipDataStruct copy;
    copy.ID = row.ID;
    copy.HP = row.HP;
    copy.Type = row.Type;
    copy.Profit = row.Profit;
    copy.Size = row.Size;
    return copy;
}

void PlanetShip::KilledBy(int DamageType, engine::GameObject* DamageCauser) {
    // Pawn::TakeDamage calls this on every hit that leaves Health at 0, so the flag lets the
    // reward and the explosion happen once. A ship created with the flag set stops here too.
    if (bKill) return;
    bKill = true;
    EnemyShip::KilledBy(DamageType, DamageCauser);
    PayKillReward(data.Profit);
    // The flight and any attack under way end here.
    engine().tweens().killTweensOf(gameObject());
    // A pending EndMoveLaser would go on working the flight and the turn during the tumble.
    cancelInvoke("EndMoveLaser");
    // With a draw from 0 to 1, about one kill in five during the approach tumbles; in other stages
    // no number is drawn.
    if (CurrentStage() == Stage_Type::Distance && engine().random().value() < TumbleChance)
        Tumble();
    else
        Explode();
}

void PlanetShip::Tumble() {
    engine::RandomSource& random = engine().random();
    // Both are drawn once for the whole tumble, so the ship drifts and spins evenly. A drift of
    // (0.5, 0) ends 2 units to the side, and no drift exceeds kTumbleReach.
    const glm::vec2 drift = random.insideUnitCircle();
    const glm::vec2 spin = random.insideUnitCircle() * kTumbleSpin;
    engine::Transform& ship = gameObject().transform();
    const glm::vec3 to = ship.position() + kTumbleReach * glm::vec3(drift.x, drift.y, 0.0f);
    engine()
        .tweens()
        .move(gameObject(), to, kTumbleTime)
        .onUpdate([this, spin] {
            engine::Transform& turning = gameObject().transform();
            // Multiplying on the right turns the ship about its own axes as they stand after the
            // previous step.
            turning.setLocalRotation(turning.localRotation() *
                                     glm::angleAxis(glm::radians(spin.y), glm::vec3(0, 1, 0)) *
                                     glm::angleAxis(glm::radians(spin.x), glm::vec3(1, 0, 0)));
        })
        .onComplete([this] { Explode(); });
}

void PlanetShip::Explode() {
    Baozha();
    gameObject().destroy();
}
