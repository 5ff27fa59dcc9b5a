#include "battle/UnlockDF_28Controller.h"

#include <cmath>

void UnlockDF_28Controller::started() {
    ComputeDFData();
}

void UnlockDF_28Controller::update(float deltaTime) {
    _record_time += deltaTime;
}

void UnlockDF_28Controller::stopShootDF_28() {
    Is_ShootDF_28 = false;
}

void UnlockDF_28Controller::startShootDF_28() {
    Is_ShootDF_28 = true;
}

void UnlockDF_28Controller::ComputeDFData() {
    // Halves round to even, as the default rounding mode does.
    _used_attack = std::nearbyint(CurrentAttack);
    _used_aoe = std::nearbyint(CurrentAOE);
    // A row without a period gives no rate rather than an infinite one.
    _used_cd = CurrentCD_time > 0 ? 1.0f / CurrentCD_time : 0.0f;
}
