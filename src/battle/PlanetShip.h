#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "battle/EnemyShip.h"
#include "data/ReadAirshipData.h"

struct MissileData;

// An attacking enemy ship: flies its own path (or rides in a group) and fires at the player's ship.
//
// A ship of attack mode above 10 flies its waypoints at the row's speed and attacks once on reaching
// waypoint 2: 11 a homing missile, 12 a gun burst kept on the player, 13 a beam fired at a halt and swept
// while flying on, 15 a gun burst fired while flying on facing the player. Any other mode neither flies nor
// fires.
class PlanetShip : public EnemyShip {
public:
    static constexpr int AttackWaypoint = 2;
    static constexpr double MoveLaserTime = 2.5;  // seconds the beam sweeps while the ship flies on
    static constexpr float TumbleChance = 0.2f;   // of a kill in the approach stage

    AirShipDataStruct data;
    std::vector<glm::vec3> waypoints;  // set by the creator before InitAirship
    int Atkmodle = 0;
    engine::ObjectHandle target;
    int CurWayPoint = 0;
    engine::Tween tween;
    bool bFireMoveLaser = false;

private:
    // Beside bFireMoveLaser: each step of the flight reads the two together.
    bool bFaceTarget_ = false;  // turned to the player on every step of the flight

public:
    engine::ObjectHandle eflaser;   // the beam in flight
    engine::ObjectHandle efbullet;  // the gun burst in flight
    bool bKill = false;             // killed; a ship created with it set cannot die until it is cleared

    PlanetShip() { leaveOutHook(engine::ComponentHook::Update); }

    // Keeps to its path or its group: no bar turning, and it outlives the planet.
    void update(float) override {}
    void KilledBy(int DamageType, engine::GameObject* DamageCauser) override;

    // Makes the ship ready and starts its flight; it takes the physics layer of `user`.
    void InitAirship(const AirShipDataStruct& indata, engine::GameObject* user);
    void MoveToTarget();
    // The beam of mode 13: the first call flies on with it, the second removes it and turns back to the path.
    void EndMoveLaser();

    // The row of a ship riding in a group: its id, strength, kind and reward only, so that it neither flies
    // nor fires by itself.
    static AirShipDataStruct RidingRow(const AirShipDataStruct& row);

    // The shots; each fills the ship row's missile row and fires it at `target`. The first two give the
    // seconds the shot lasts.
    float ToPlayerLaser();
    float ToPlayerBullet();
    void ToPlayerMissile();

private:
    void Attack();
    // Turns over `seconds` to look at `point`, then calls `then`.
    void TurnTo(glm::vec3 point, double seconds, std::function<void()> then);
    // Turns to the next waypoint and flies on; at the last waypoint it flies on at once.
    void TurnBackToPath(double seconds);
    // Runs `everyStep` on every step for the burst's `duration`, then removes the burst and calls `then`.
    void HoldBurst(float duration, std::function<void()> everyStep, std::function<void()> then);
    // The ship row's missile row, or nullptr.
    MissileData* ShotRow() const;
    // The row's template at the ship's position + `offset`, with the ship's rotation; nullptr without one.
    engine::GameObject* MakeShot(const MissileData& row, glm::vec3 offset);
    void Tumble();
    void Explode();
};
