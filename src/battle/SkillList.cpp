/*
 * Keeps the slots of the skill bar in step with the equipped skills and sums the buffs that are
 * running in them. Each update walks the slots and pushes state, skill type and display into them.
 * The tutorial flag chooses which equip list is read, and the static instance gives other code
 * access to the bar.
 */
#include "battle/SkillList.h"

#include "battle/SkillItem.h"
#include "data/ReadBuffData.h"
#include "data/ReadSkillData.h"
#include "state/ReadSkillManage.h"

SkillList* SkillList::_instance = nullptr;

SkillList::~SkillList() {
    // A newer list may already have registered itself, and its pointer must survive the old one's
    // end.
    if (_instance == this) _instance = nullptr;
}

void SkillList::created() {
    _instance = this;
}

void SkillList::started() {
    RefreshSkill();
    CheckEquipEffect();
}

void SkillList::update(float) {
    RefreshSkill();
}

void SkillList::RefreshSkill() {
    const ReadSkillManage* skills = ReadSkillManage::_instance;
    if (!skills) return;
    const auto& equipped = skills->is_guide ? skills->_skillEquipList_Guide : skills->_skillEquipList;
    for (size_t i = 0; i < skillsList.size(); ++i) {
        // Slots beyond the list count as locked: with 3 entries and 5 slots, slots 3 and 4 are
        // locked.
        const DataStruct::Skill_Type v = i < equipped.size() ? equipped[i] : DataStruct::LOCK;
        SkillItem& slot = *skillsList[i];
        slot.SetState(v == DataStruct::NULL_  ? SkillState::NoEquip
                      : v == DataStruct::LOCK ? SkillState::Lock
                                              : SkillState::Normal);
        slot.SetSkillType(v);
        slot.Refrsh();
    }
}

void SkillList::CheckEquipEffect() {
    invoke("CheckEquipEffect", EquipEffectDelay, [this] {
        for (SkillItem* slot : skillsList) slot->CheckCanEquipEffect();
    });
}

BuffSum SkillList::GetSkillBuff() const {
    BuffSum sum = MakeEmptyBuffSum();
    const ReadSkillManage* skills = ReadSkillManage::_instance;
    if (!skills || !ReadSkillData::_instance || !ReadBuffData::_instance) return sum;
    for (const SkillItem* slot : skillsList) {
        if (!slot->skillHold) continue;
        // The running kind, not the slot's present one, which may have changed since the cast.
        const DataStruct::Skill_Type type = slot->BuffSkill();
        const auto record = std::ranges::find(skills->_skill_data, type, &SkillSaveData::_type);
        // A kind without a record counts as level 1.
        const int level = record == skills->_skill_data.end() ? 1 : record->_level;
        const SkillDataStruct* row = ReadSkillData::_instance->GetData(type, level);
        if (!row) continue;
        for (const int id : row->BuffID)
            if (const BUFFDataStruct* buff = ReadBuffData::_instance->GetDataByID(id)) AddBuffRow(sum, *buff);
    }
    return sum;
}

void SkillList::ShowAllEquipAni() {
    for (SkillItem* slot : skillsList) slot->EquipAni();
}

void SkillList::ShowUnlockAni(int idx) {
    if (idx >= 0 && static_cast<size_t>(idx) < skillsList.size())
        skillsList[static_cast<size_t>(idx)]->UnlockAni();
}
