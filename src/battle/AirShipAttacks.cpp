/*
 * Carries out the attack modes once the flight tween calls Attack. A mode either fires while the
 * path runs on, or halts the path, turns, fires and then flies on, with Drift laying a new path
 * instead. The burst and beam methods return the shot's duration, which the modes use to time the
 * removal of the shot and the next stage. The stages are chained by tweens and invoke steps and
 * share the path tween, the shot handles and the two firing flags with EndFlight.
 */
#include "battle/AirShip.h"
#include "battle/Bullet.h"
#include "battle/EnemyShip.h"
#include "battle/GameContent.h"
#include "battle/Laser.h"
#include "battle/LockMissile.h"
#include "battle/ShipPicker.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomPoints.h"
#include "engine/animation/Tweens.h"

namespace {

constexpr double kSalvoInterval = 0.1;
constexpr float kFreeShipChance = 0.45f;  // a missile goes for a free ship when its draw is above this
constexpr int kTransport = 6;
constexpr float kBurstAhead = 0.55f;
constexpr float kBeamAhead = 0.35f;
constexpr float kMissileDrop = 0.25f;
constexpr float kDriftReach = 4.0f;
constexpr float kCircleReach = 2.5f;

void Remove(engine::ObjectHandle& handle) {
    if (engine::GameObject* object = handle.get()) object->destroy();
    handle = {};
}

MissileData* MissileRow(int id) {
    return ReadDFData::_instance ? ReadDFData::_instance->GetMissileDataById(id) : nullptr;
}

}  // namespace

void AirShip::Attack() {
    missilenum = 0;
    switch (type) {
        case 1:
            ToPlanetMissile();
            break;
        case 2: {
            engine::ObjectHandle aim;
            // Kept as a handle, since the ship aimed at can be destroyed during the burst; the
            // update then falls back to PlanetPoint.
            if (engine::GameObject* picked = GetPlanetTarget()) aim = picked->handle();
            const float duration = ToPlanetBullet(aim.get());
            // The tweened value itself is unused: the tween is a clock that re-aims the burst at
            // each update and removes it when its duration is over.
            engine()
                .tweens()
                .value(gameObject(), 0.0f, 1.0f, duration, [](float) {})
                .onUpdate([this, aim] {
                    engine::GameObject* burst = efbullet.get();
                    if (!burst) return;
                    const engine::GameObject* at = aim.get();
                    burst->transform().lookAt(at ? at->transform().position() : PlanetPoint());
                })
                .onComplete([this] { Remove(efbullet); });
            break;
        }
        case 3:
            tween.pause();
            TurnTo(PlanetPoint(), 1.0, [this] {
                ToPlanetLaser();
                // First of two EndMoveLaser calls: this one comes when the beam's start delay has
                // passed and lets the flight go on.
                invoke("EndMoveLaser", Laser::DelayFireLineTime, [this] { EndMoveLaser(); });
            });
            break;
        case 4:
            Sweep(true);
            break;
        case 5:
            tween.pause();
            TurnTo(PlanetPoint(), 0.5, [this] {
                bFireBullet = true;
                tween.resume();
                invoke("EndFireBullet", ToPlanetBullet(), [this] { EndFireBullet(); });
            });
            break;
        case 6:
            // Killed, not paused as in the other halting modes, because Drift ends by laying a new
            // path.
            tween.kill();
            TurnTo(PlanetPoint(), 1.0, [this] { Drift(); });
            break;
        case 7:
            tween.pause();
            TurnTo(PlanetPoint(), 1.0, [this] { Circle(); });
            break;
        case 8:
            Sweep(false);
            break;
        default:
            break;
    }
}

// Fires one missile and schedules itself until the count passes Atknumbers. With Atknumbers 3 the
// shots come at 0, 0.1 and 0.2 s, and the fourth call returns. A missing row or template uses up
// its turn without a shot.
void AirShip::ToPlanetMissile() {
    missilenum += 1;
    if (missilenum > data.Atknumbers) return;
    if (MissileData* row = MissileRow(data.resID)) {
        row->speed = data.speed * 2;
        // Splits the attack's damage over the salvo: 90 over 3 missiles is 30 each. The check
        // above means that Atknumbers is at least 1 here.
        row->damage = damage / static_cast<float>(data.Atknumbers);
        row->radius = data.AOE;
        row->dps = 0;
        row->damagetype = DamageAirship;
        row->damageAttri = data.ATKType;
        const engine::Transform& self = gameObject().transform();
        const glm::vec3 at = self.position() + kMissileDrop * glm::vec3(0.0f, -1.0f, 0.0f);
        if (engine::GameObject* shot = engine().instantiate(row->path, at, self.rotation()))
            shot->addComponent<LockMissile>().InitProjectile(GetPlanetTarget2(), *row, &gameObject());
    }
    invoke("ToPlanetMissile", kSalvoInterval, [this] { ToPlanetMissile(); });
}

// Writes this attack's values into the looked-up row itself, not into a copy, so it runs before
// each burst or beam. The full damage goes in because the whole attack is a single shot.
MissileData* AirShip::ShotRow() {
    MissileData* row = MissileRow(data.resID);
    if (!row) return nullptr;
    row->duration = data.ATKtimes;
    row->damage = damage;
    row->radius = data.AOE;
    row->dps = 0;
    row->damagetype = DamageAirship;
    row->damageAttri = data.ATKType;
    return row;
}

engine::GameObject* AirShip::MakeShot(const MissileData& row, float ahead) {
    const engine::Transform& self = gameObject().transform();
    engine::GameObject* shot =
        engine().instantiate(row.path, self.position() + ahead * self.forward(), self.rotation());
    if (shot) shot->setParent(&gameObject(), true);
    return shot;
}

float AirShip::ToPlanetBullet() {
    return ToPlanetBullet(target.get());
}

float AirShip::ToPlanetBullet(engine::GameObject* aim) {
    MissileData* row = ShotRow();
    if (!row) return 0;
    if (engine::GameObject* shot = MakeShot(*row, kBurstAhead)) {
        shot->addComponent<Bullet>().InitProjectile(aim, *row, &gameObject());
        efbullet = shot->handle();
    }
    // Returned even when no shot could be made, so the attack keeps its timing; without a row the
    // time is 0.
    return row->duration;
}

float AirShip::ToPlanetLaser() {
    MissileData* row = ShotRow();
    if (!row) return 0;
    if (engine::GameObject* shot = MakeShot(*row, kBeamAhead)) {
        if (auto* laser = shot->getComponent<Laser>())
            laser->InitProjectile(target.get(), *row, &gameObject());
        eflaser = shot->handle();
    }
    return row->duration;
}

engine::GameObject* AirShip::GetPlanetTarget() {
    return ShipOrPlanet(SingleOutShip([](const EnemyShip& ship) { return ship.Type == kTransport; }));
}

engine::GameObject* AirShip::GetPlanetTarget2() {
    // A draw of 0.3 passes no ship on, while 0.6 looks for a free one. Each missile draws anew, so
    // one salvo can split.
    if (engine().random().value() <= kFreeShipChance) return ShipOrPlanet(nullptr);
    return ShipOrPlanet(SingleOutShip([](const EnemyShip&) { return true; }));
}

// Runs twice per attack, with bFireMoveLaser telling the calls apart. The first frees the path and
// books the second after ATKtimes seconds; the second removes the beam and turns the airship back
// to its path.
void AirShip::EndMoveLaser() {
    if (!bFireMoveLaser) {
        bFireMoveLaser = true;
        tween.resume();
        // The beam burns for the row's time, so that it delivers the whole attack.
        invoke("EndMoveLaser", data.ATKtimes, [this] { EndMoveLaser(); });
        return;
    }
    Remove(eflaser);
    tween.pause();
    bFireMoveLaser = false;
    TurnBackToPath(1.0);
}

void AirShip::EndFireBullet() {
    if (!bFireBullet) return;
    tween.pause();
    Remove(efbullet);
    const size_t next = static_cast<size_t>(CurWayPoint) + 1;
    // Past the last point there is none to turn to, so its own position is used and the path still
    // resumes after the half second.
    const glm::vec3 ahead = next < waypoints.size() ? waypoints[next] : gameObject().transform().position();
    TurnTo(ahead, 0.5, [this] {
        bFireBullet = false;
        tween.resume();
    });
}

void AirShip::TurnTo(glm::vec3 point, double seconds, std::function<void()> then) {
    engine().tweens().lookAt(gameObject(), point, seconds).onComplete(std::move(then));
}

void AirShip::TurnBackToPath(double seconds) {
    // CurWayPoint is the last point reached, so after an attack at point 1 the turn is to
    // waypoints[2].
    const size_t next = static_cast<size_t>(CurWayPoint) + 1;
    if (next >= waypoints.size()) {
        tween.resume();
        return;
    }
    TurnTo(waypoints[next], seconds, [this] { tween.resume(); });
}

void AirShip::Sweep(bool beam) {
    if (!GameContent::instance) return;
    tween.pause();
    const std::array<glm::vec3, 4> points = GameContent::instance->GetShuffle();
    engine::GameObject& aim = engine().createObject("LaserTarget");
    aim.transform().setPosition(points[0]);
    // Kept in a member so that EndFlight and destroyed can remove the aim object, whose motion is
    // not a tween of the airship.
    laserTarget_ = aim.handle();
    TurnTo(points[0], SweepTurnTime, [this, beam, points] {
        engine::GameObject* aim = laserTarget_.get();
        if (!aim) return;
        // The shot's duration is also the time for all three legs from points[0] to points[3].
        const float duration = beam ? ToPlanetLaser() : ToPlanetBullet();
        engine::PathOptions options;
        options.type = engine::PathType::Linear;
        options.duration = duration;
        engine()
            .tweens()
            .path(*aim, {points[1], points[2], points[3]}, options)
            .setEase(engine::Ease::Linear)
            .setDelay(beam ? Laser::DelayFireLineTime : 0.0)
            .onUpdate([this] {
                if (const engine::GameObject* at = laserTarget_.get())
                    gameObject().transform().lookAt(at->transform().position());
            })
            .onComplete([this] {
                Remove(laserTarget_);
                Remove(eflaser);
                Remove(efbullet);
                TurnBackToPath(SweepTurnTime);
            });
    });
}

void AirShip::Drift() {
    const float duration = ToPlanetLaser();
    const glm::vec3 to =
        gameObject().transform().position() + engine::onUnitSphere(engine().random()) * kDriftReach;
    engine()
        .tweens()
        .move(gameObject(), to, duration)
        .setEase(engine::Ease::Linear)
        .setDelay(Laser::DelayFireLineTime)
        .onUpdate([this] { gameObject().transform().lookAt(PlanetPoint()); })
        .onComplete([this] {
            Remove(eflaser);
            const size_t next = static_cast<size_t>(EventPoint);
            // Two points must be left after the attack: with EventPoint 2 they are waypoints[2]
            // and waypoints[3], and a path of only three points ends the flight here.
            if (next + 1 >= waypoints.size()) {
                EndFlight();
                return;
            }
            TurnTo(waypoints[next], 1.0, [this, next] {
                engine::PathOptions options;
                options.type = engine::PathType::CatmullRom;
                options.speed = Speed;
                options.facing = engine::PathFacing::AlongPath;
                tween = engine().tweens().path(gameObject(), {waypoints[next], waypoints[next + 1]}, options);
                tween.setEase(engine::Ease::OutCubic).onComplete([this] { EndFlight(); });
            });
        });
}

void AirShip::Circle() {
    const float duration = ToPlanetLaser();
    const glm::vec3 from = gameObject().transform().position();
    // An offset of up to 2.5 units in the x-y plane. The path ends back at `from`, where the
    // paused flight was left, so that flight resumes without a jump.
    const glm::vec2 out = engine().random().insideUnitCircle() * kCircleReach;
    engine::PathOptions options;
    options.type = engine::PathType::CatmullRom;
    options.duration = duration;
    options.facing = engine::PathFacing::Target;
    options.lookTarget = target;
    engine()
        .tweens()
        .path(gameObject(), {from + glm::vec3(out, 0.0f), from}, options)
        .setDelay(Laser::DelayFireLineTime)
        .onComplete([this] {
            Remove(eflaser);
            TurnBackToPath(1.0);
        });
}
