#pragma once

#include "battle/SkillCast.h"

// The missile rain: Number homing missiles, one every 0.2 s, each at a free enemy ship or else the planet.
class SkillRain : public SkillCast {
public:
    int ResType = 0;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
    // The first free enemy ship, singled out, else the planet.
    engine::GameObject* GetPlanetTarget();
    // The missile row of a rain kind: 1001, 1006, 1011 or 1016.
    static int RowOf(DataStruct::Skill_Type kind);

private:
    void FireMissile();
};
