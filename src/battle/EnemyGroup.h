#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "data/PlanentDataMaganer.h"
#include "data/ReadAirshipData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// An approach wave flying one of the authored paths toward the player's ship: a formation whose ships ride
// in it and fire one volley together, or a string of single ships sent one by one that fly and attack on
// their own.
class EnemyGroup : public engine::Component {
public:
    static constexpr float MoveSpeed = 7.0f;
    static constexpr double ShipInterval = 0.5;  // seconds between the ships of a string
    static constexpr int FirstVolleyMissile = 1001;
    static constexpr int LastVolleyMissile = 1020;
    static constexpr float VolleySpeed = 7.5f;

    std::vector<engine::ObjectHandle> LiveShip;
    std::vector<glm::vec3> waypoints;
    PlanetRes data;
    AirShipDataStruct airdata;
    int EventPoint = 3;  // the formation fires on reaching waypoint EventPoint - 1

    // Builds and starts the wave of `indata` with ships of the row `adsdata`, on the physics layer of `user`.
    void InitEnemyGroup(const AirShipDataStruct& adsdata, const PlanetRes& indata, engine::GameObject* user);
    // The volley: one homing missile from every ship of the formation still there.
    void Fire();

private:
    void BuildFormation();
    void Move();
    void SendString();
    void SendShip();
};
