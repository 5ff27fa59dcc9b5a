#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "battle/Pawn.h"
#include "data/ReadDFData.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

namespace engine {
class CapsuleCollider;
}

// An airship of the player's: launched by its launcher, it flies its four-point path toward the planet,
// attacks once at point 1 with the attack mode of its equipment row and is hidden at the end of its path
// or when it touches anything, to be launched again later.
//
// Modes: 1 a homing-missile salvo while flying on; 2 a gun burst at a transport (or the planet) while
// flying on; 3 a beam fired at a halt, then kept on the planet while flying on; 4 a beam swept over four
// points at a halt; 5 a gun burst kept on the planet while flying on; 6 a beam fired while drifting, then a
// new course to the last two points; 7 a beam fired while circling out and back; 8 a gun burst swept over
// four points at a halt. Any other mode does not attack.
class AirShip : public Pawn {
public:
    static constexpr double SweepTurnTime = 1.0;

    std::vector<glm::vec3> waypoints;  // set by the launcher before InitAirship
    float Speed = 0;
    int EventPoint = 2;  // the attack comes at point EventPoint - 1
    int type = 0;        // the attack mode
    DFDataStruct data;
    int CurWayPoint = 0;
    engine::ObjectHandle target;  // the planet
    float damage = 0;             // of one whole attack
    engine::CapsuleCollider* selfcollider = nullptr;
    float colheight = 0;
    engine::Tween tween;  // the flight
    bool bFireMoveLaser = false;
    bool bFireBullet = false;
    int missilenum = 0;
    engine::ObjectHandle efbullet;
    engine::ObjectHandle eflaser;

    void started() override;
    // The sweep's aim object goes too: its motion looks back at the airship.
    void destroyed() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Collider& other) override;

    // Readies the airship for one flight from `user`'s side, with the damage of this moment, and starts it.
    void InitAirship(const DFDataStruct& indata, engine::GameObject* user);
    void FlyToTarget();
    void AddTuowei(int quality);
    // Hides the airship and ends its flight with everything it was doing: tweens, pending steps, shots.
    void EndFlight();
    // Shown: launched and not yet ended.
    bool Flying() const;

    // The damage of one attack for a row, with the buffs of this moment.
    static float DamageOf(const DFDataStruct& row);
    static std::string TrailOf(int quality);

    // Attacks
    void ToPlanetMissile();
    float ToPlanetBullet();
    float ToPlanetBullet(engine::GameObject* aim);
    float ToPlanetLaser();
    engine::GameObject* GetPlanetTarget();
    engine::GameObject* GetPlanetTarget2();
    void EndMoveLaser();
    void EndFireBullet();

private:
    void Attack();
    glm::vec3 PlanetPoint() const;
    void TurnTo(glm::vec3 point, double seconds, std::function<void()> then);
    // Turns to the next path point and flies on; past the last point it flies on at once.
    void TurnBackToPath(double seconds);
    // Modes 4 and 8: an aim object swept over the shuffled sweep points while the airship looks at it.
    void Sweep(bool beam);
    void Drift();
    void Circle();
    // The shot row of the equipment row, filled for a burst or a beam, or nullptr.
    MissileData* ShotRow();
    // The shot's template as a child `ahead` units along the forward axis; nullptr without one.
    engine::GameObject* MakeShot(const MissileData& row, float ahead);

    engine::ObjectHandle laserTarget_;  // the sweep's aim object
};
