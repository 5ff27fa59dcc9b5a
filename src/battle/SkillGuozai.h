#pragma once

#include "battle/SkillCast.h"

// The power surge: a tap-laser shot every 0.25 s for the first buff's duration, while the planet lives.
class SkillGuozai : public SkillCast {
public:
    glm::vec3 start{0.0f};
    float tt = 0;
    float duration = 0;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;

private:
    void Fire();
};
