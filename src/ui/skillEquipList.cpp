/*
 * Fills a strip of equip slots from the manager list that its type selects. A refresh takes a
 * pointer to that list, passes the values as strings to the slot objects, and then schedules the
 * blink check; the start does the first two steps without the blink.
 */
#include "ui/skillEquipList.h"

#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"
#include "ui/EquipItem.h"

namespace {

constexpr double kEquipEffectDelay = 0.2;

}  // namespace

void skillEquipList::started() {
    Mirror();
    RefreshData();
}

// A manager that does not exist leaves the pointer as it was, null at first, and RefreshData then
// has nothing to fill in.
void skillEquipList::Mirror() {
    if (type == 1 && ReadSkillManage::_instance)
        skillListState = &ReadSkillManage::_instance->_skillEquipList;
    if (type == 2 && UnlockDFManager::_instance) listState = &UnlockDFManager::_instance->dFEquipDataStructs;
    if (type == 3 && ReadCounselorManage::_instance)
        counselorListState = &ReadCounselorManage::_instance->_counselorEquipList;
}

void skillEquipList::RefreshShow() {
    Mirror();
    RefreshData();
    CheckEquipEffect();
}

void skillEquipList::RefreshData() {
    std::vector<std::string> values;
    if (type == 1 && skillListState)
        for (const auto slot : *skillListState) values.push_back(std::to_string(static_cast<int>(slot)));
    if (type == 2 && listState) values = *listState;
    if (type == 3 && counselorListState) values = *counselorListState;
    // Stops at the shorter of the two: with 2 values and 4 slot objects, objects 2 and 3 keep what
    // they showed.
    for (size_t i = 0; i < values.size() && i < list.size(); ++i)
        if (auto* slot = engine::componentOf<EquipItem>(list[i]))
            slot->SetData(static_cast<int>(i), type, values[i]);
}

void skillEquipList::CheckEquipEffect() {
    invoke("CheckEquipEffect", kEquipEffectDelay, [this] {
        for (const auto& object : list)
            if (auto* slot = engine::componentOf<EquipItem>(object)) slot->CheckCanEquipEffect();
    });
}
