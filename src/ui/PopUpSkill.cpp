/*
 * Supplies the skill-specific parts of the upgrade pop-up for the skill named by `data.type`.
 * ReadRecord replaces the copy with the stored record; RaiseLevel and ToggleEquip change
 * ReadSkillManage and then refresh the strip, the tab's rows and the battle skill list.
 */
#include "ui/PopUpSkill.h"

#include "battle/SkillList.h"
#include "data/ReadSkillData.h"
#include "engine/core/Log.h"
#include "state/ReadSkillManage.h"
#include "ui/EquipListManager.h"
#include "ui/GameText.h"
#include "ui/SkillsLayer.h"
#include "ui/UpgradeDescription.h"

UpgradePopUp::Look PopUpSkill::Describe() const {
    Look look;
    look.offer = SkillOffer(data.type, data.level, data.price);
    SkillDataStruct* row = ReadSkillData::_instance
                               ? ReadSkillData::_instance->GetData(data.type, std::max(data.level, 1))
                               : nullptr;
    // Text keys use the enum value plus 1000: a type of value 3 reads "name_1003" and "text_1003".
    const std::string id = std::to_string(static_cast<int>(data.type) + 1000);
    look.name = GameText("Skill", "name_" + id);
    if (row) {
        // The pop-up uses the "_1" picture of the icon, while the list row uses "_2".
        look.picture = "TreasureBox_UI/Skill/skill_" + row->Icon + "_1";
        look.description =
            AttackDescription(GameText("Skill", "text_" + id), WholeTenth(row->ATK), row->CDTime,
                              row->ATKType, static_cast<float>(row->ATK), DataStruct::SPELL_DAMAGE);
    }
    if (const ReadSkillManage* skills = ReadSkillManage::_instance) {
        look.equipped = skills->IsEquip(data.type);
        look.slotFree = skills->CanEquip();
    }
    return look;
}

void PopUpSkill::ReadRecord() {
    if (const SkillSaveData* record =
            ReadSkillManage::_instance ? ReadSkillManage::_instance->GetSkillData(data.type) : nullptr)
        data = {record->_type, record->_level, record->_piece};
}

// The stored record is changed and saved before the refreshes, since UpdateSkillData reads it back
// into the rows. The copy follows by hand: level 1 with 8 fragments and an offer of 5 becomes
// level 2 with 3.
void PopUpSkill::RaiseLevel(const UpgradeOffer& offer) {
    if (ReadSkillManage* skills = ReadSkillManage::_instance) {
        skills->UpSkillLevel(data.type);
        skills->AddSkillFragment(data.type, -offer.pieces);
        skills->SaveData();
    }
    data.level += 1;
    data.price -= offer.pieces;
    if (EquipListManager::_instance) EquipListManager::_instance->RefreshList(1);
    if (SkillsLayer::_instence) SkillsLayer::_instence->UpdateSkillData();
    if (SkillList::_instance) SkillList::_instance->RefreshSkill();
}

// `equipped` is the state before the press, so true takes the skill out of its slot.
void PopUpSkill::ToggleEquip(bool equipped) {
    if (ReadSkillManage* skills = ReadSkillManage::_instance) {
        if (equipped)
            skills->UnloadSkill(data.type);
        else
            skills->EquipSkill(data.type);
    }
    if (EquipListManager::_instance) EquipListManager::_instance->RefreshList(1);
    if (SkillList::_instance) SkillList::_instance->RefreshSkill();
    if (SkillsLayer::_instence) SkillsLayer::_instence->UpdateSkillData();
    engine::Log::info("卸载或者装备技能");
}
