#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// One slot of an equip strip.
struct EquipSlotItem {
    int idx = 0;
    int type = 0;
    std::string value;      // the slot value as text: "-1" locked, "0" empty, else the item
    bool canEquip = false;  // the mark: the slot is empty and an owned item of the kind is in no slot
};

// One row of equip slots of the main window, for one kind.
class skillEquipList : public engine::Component {
public:
    int type = 0;  // 1 skills, 2 airships, 3 counselors
    std::vector<EquipSlotItem> items;

    // Re-reads the kind's slots into the items, then refreshes their marks.
    void RefreshShow();
    // Refreshes the items' can-equip marks 0.2 s later.
    void CheckEquipEffect();
};
