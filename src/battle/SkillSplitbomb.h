#pragma once

#include "battle/SkillCast.h"

// The split bombs: Number hits of D / Number, all at once 1.1 s after the cast.
class SkillSplitbomb : public SkillCast {
public:
    int times = 10;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;

private:
    // Every hit lands at once.
    void DelayDamage();
};
