#pragma once

#include <string>
#include <vector>

#include "data/DataStruct.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/EquipSlotList.h"

// The equip strip of one kind on the upgrade screen: mirrors the kind's slot list (the manager's own list,
// not a copy) into its slot objects, each with an EquipItem; slot object i shows slot i.
class skillEquipList : public engine::Component {
public:
    int type = 0;  // 1 skills, 2 airships, 3 counselors
    std::vector<engine::ObjectHandle> list;
    const EquipSlotList<DataStruct::Skill_Type>* skillListState = nullptr;
    const EquipSlotList<std::string>* listState = nullptr;
    const EquipSlotList<std::string>* counselorListState = nullptr;

    void started() override;

    // Takes the kind's slot list again, refills the slots, then refreshes their blink.
    void RefreshShow();
    // 0.2 s later every slot refreshes its blink.
    void CheckEquipEffect();
    // Refills the slots from the mirrored list.
    void RefreshData();

private:
    void Mirror();
};
