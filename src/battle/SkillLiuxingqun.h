#pragma once

#include "battle/SkillCast.h"

// The meteor swarm: from a portal beside the planet, 13 showers of 5 meteors of D / 18, 0.3 s apart.
class SkillLiuxingqun : public SkillCast {
public:
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
};
