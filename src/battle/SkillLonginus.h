#pragma once

#include "battle/SkillCast.h"

// The lance: 12 hits of D / 12, 0.25 s apart, on one point of the planet.
class SkillLonginus : public SkillCast {
public:
    int times = 12;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
};
