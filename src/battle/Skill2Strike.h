#pragma once

#include "battle/SkillCast.h"

// The double strike: a line across the planet and Number hits of D / Number over 3 s.
class Skill2Strike : public SkillCast {
public:
    static constexpr double duration = 3;
    int times = 10;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
};
