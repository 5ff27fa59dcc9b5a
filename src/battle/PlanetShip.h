#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "battle/EnemyShip.h"
#include "data/ReadAirshipData.h"

// An attacking enemy ship: flies its own path (or rides in a group) and fires at the player's ship.
class PlanetShip : public EnemyShip {
public:
    AirShipDataStruct data;
    std::vector<glm::vec3> waypoints;  // set by the creator before InitAirship
    int Atkmodle = 0;
    engine::ObjectHandle target;
    int CurWayPoint = 0;
    engine::Tween tween;
    bool bKill = false;  // killed; a ship created with it set cannot die until it is cleared

    // Makes the ship ready and starts its flight; it takes the physics layer of `user`.
    void InitAirship(const AirShipDataStruct& indata, engine::GameObject* user);
};
