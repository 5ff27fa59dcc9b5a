#pragma once

#include "battle/SkillCast.h"

// The nuclear bomb: one bomb shell launched at the planet from below the camera 1.5 s after the cast.
class SKillNuclearBoom : public SkillCast {
public:
    static constexpr double LaunchDelay = 1.5;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
    void ToPlanetNuclearBoom();
    // The bomb row of a nuclear kind: 1301 to 1304.
    static int RowOf(DataStruct::Skill_Type kind);
};
