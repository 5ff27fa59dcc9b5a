/*
 * Passes refresh calls on to the strip picked by number; a strip that is not there is skipped.
 */
#include "ui/EquipListManager.h"

#include "ui/skillEquipList.h"

EquipListManager* EquipListManager::_instance = nullptr;

EquipListManager::~EquipListManager() {
    // A newer manager that has taken the pointer keeps it.
    if (_instance == this) _instance = nullptr;
}

void EquipListManager::created() {
    _instance = this;
}

void EquipListManager::RefreshList(int type) {
    const engine::ObjectHandle* strips[] = {&skillList, &missileList, &counselorList};
    if (type < 1 || type > 3) return;
    if (auto* strip = engine::componentOf<skillEquipList>(*strips[type - 1])) strip->RefreshShow();
}

void EquipListManager::CheckEquipEffect(int type) {
    const engine::ObjectHandle* strips[] = {&skillList, &missileList};
    // Strips count from 0 here, from 1 in RefreshList.
    if (type < 0 || type > 1) return;
    if (auto* strip = engine::componentOf<skillEquipList>(*strips[type])) strip->CheckEquipEffect();
}
