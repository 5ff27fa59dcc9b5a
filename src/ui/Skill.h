#pragma once

#include "data/DataStruct.h"
#include "ui/UpgradeRow.h"

// A row of the skill tab.
class Skill : public UpgradeRow {
public:
    struct SkillData {
        DataStruct::Skill_Type type = DataStruct::NULL_;
        int level = 0;  // 0: not unlocked
        int price = 0;  // fragments owned
    };
    SkillData data;

    void SetData() override;

protected:
    void WriteInto(UpgradePopUp& popUp) const override;
};
