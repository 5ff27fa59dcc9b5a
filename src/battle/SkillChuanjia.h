#pragma once

#include <vector>

#include "battle/SkillCast.h"

// The armour-piercing volley: a shell every 0.2 s laid out on the hover points in front of the ship, then
// all of them fired together.
class SkillChuanjia : public SkillCast {
public:
    std::vector<engine::ObjectHandle> boom;  // the shells laid out so far
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
    // The shell row of a piercing kind: 2003 to 2006.
    static int RowOf(DataStruct::Skill_Type kind);
};
