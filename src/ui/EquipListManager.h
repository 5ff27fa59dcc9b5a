#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The holder of the main window's three equip strips (skillEquipList rows). It belongs to the main window,
// so it may be absent: callers test `_instance`.
class EquipListManager : public engine::Component {
public:
    static EquipListManager* _instance;

    engine::ObjectHandle skillList;      // skillEquipList of the skills
    engine::ObjectHandle missileList;    // skillEquipList of the airships
    engine::ObjectHandle counselorList;  // skillEquipList of the counselors

    ~EquipListManager() override;
    void created() override;

    // Redraws one strip: 1 skills, 2 airships, 3 counselors; other values nothing.
    void RefreshList(int type);
    // Refreshes the can-equip marks of one strip: 0 skills, 1 airships; other values nothing.
    void CheckEquipEffect(int type);
};
