#include "battle/UnlockDF_28Controller.h"

void UnlockDF_28Controller::stopShootDF_28() {
    Is_ShootDF_28 = false;
}

void UnlockDF_28Controller::startShootDF_28() {
    Is_ShootDF_28 = true;
}
