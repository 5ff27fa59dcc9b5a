#pragma once

#include <string>

#include "engine/core/Component.h"

// The record of one owned airship kind: its key, its level and the numbers of its table row at that level.
// The airship collection creates and refills it; it fires nothing and is not saved.
class UnlockDF_28Controller : public engine::Component {
public:
    std::string CurrentKey = "1001";
    int CurrentLevel = 1;
    float CurrentAttack = 1;
    float CurrentAOE = 1;
    float CurrentCD_time = 1;  // launch period, seconds
    bool Is_ShootDF_28 = true;

    // The receivers of the collection's "stopShootDF_28" and "startShootDF_28".
    void stopShootDF_28();
    void startShootDF_28();
};
