#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

// A repeating launch timer: one per airship launcher of the player, and one per enemy spawner of the planet.
struct AutoAirShip {
    int id = 0;    // the launcher's equipment row, or the spawner's kind
    int type = 0;  // the spawner's kind
    std::array<engine::ObjectHandle, 5> ship;  // the launcher's airships by slot
    engine::Tween to;                          // the timer
    float times = 0;                           // seconds into the current period
    float curCD = 0;                           // the period, seconds
};
