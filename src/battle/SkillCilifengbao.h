#pragma once

#include "battle/SkillCast.h"

// The magnetic storm: a storm body flies from below the camera to a point by the planet, then strikes 16
// times D / 16 over 5 s.
class SkillCilifengbao : public SkillCast {
public:
    static constexpr double duration = 5.0;
    static constexpr int times = 16;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
};
