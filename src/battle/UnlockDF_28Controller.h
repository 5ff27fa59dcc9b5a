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
    float _record_time = 0;  // seconds the record's object has been active
    float _used_cd = 100;    // launches a second: 1 / CurrentCD_time, 0 without a period

    void started() override;
    void update(float deltaTime) override;

    // The receivers of the collection's "stopShootDF_28" and "startShootDF_28".
    void stopShootDF_28();
    void startShootDF_28();
    // The rounded attack and area and the launch rate, from the five values.
    void ComputeDFData();
    float UsedAttack() const { return _used_attack; }
    float UsedAoe() const { return _used_aoe; }

private:
    float _used_attack = 0;
    float _used_aoe = 0;
};
