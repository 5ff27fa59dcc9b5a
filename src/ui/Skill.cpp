/*
 * Fills one skill row from its `data` and the skill table, and copies that data into the skill
 * pop-up the row opens. Assign `data` before SetData, which draws from it.
 */
#include "ui/Skill.h"

#include "data/ReadSkillData.h"
#include "state/ReadSkillManage.h"
#include "ui/PopUpSkill.h"
#include "ui/UpgradeDescription.h"

void Skill::SetData() {
    Look look;
    look.offer = SkillOffer(data.type, data.level, data.price);
    // A skill without a row at its level (or at level 1 while its level is 0) has nothing to show.
    SkillDataStruct* row = ReadSkillData::_instance
                               ? ReadSkillData::_instance->GetData(data.type, std::max(data.level, 1))
                               : nullptr;
    if (!row) return;
    look.picture = "TreasureBox_UI/Skill/skill_" + row->Icon + "_2";
    look.typeId = row->Type2;
    look.attackBadge = true;
    // Attack type 0 is passed on as -1, and other values go through unchanged: 2 stays 2.
    look.attackType = row->ATKType != 0 ? row->ATKType : -1;
    look.attackRate = "+" + WholeTenth(row->ATK) + "%";
    look.equipped = ReadSkillManage::_instance && ReadSkillManage::_instance->IsEquip(data.type);
    Show(look);
}

void Skill::WriteInto(UpgradePopUp& popUp) const {
    if (auto* skill = dynamic_cast<PopUpSkill*>(&popUp)) skill->data = {data.type, data.level, data.price};
}
