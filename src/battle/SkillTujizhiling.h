#pragma once

#include "battle/SkillCast.h"

// The assault order: the airships' launch timers run faster for the first buff's duration. While several
// orders overlap the timers stay fast until the last one ends.
class SkillTujizhiling : public SkillCast {
public:
    void destroyed() override;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
    // Ends this order; the timers return to normal once no order runs.
    void ResetAirShipCD();

private:
    void End();

    engine::ObjectHandle player_;  // the ship whose launchers it speeds up, while the order runs
};
