/*
 * Looks up the unlock rule of an equip slot in the table of its kind and picks the colour for the
 * slot's price.
 */
#include "ui/SlotPrice.h"

#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "state/PlayerDataManager.h"

std::optional<EquipOpenStruct> SlotRule(int kind, int idx) {
    const EquipOpenConfig* rules = nullptr;
    if (kind == 1 && ReadSkillData::_instance) rules = &ReadSkillData::_instance->skillEquipConfig;
    if (kind == 2 && ReadDFData::_instance) rules = &ReadDFData::_instance->DFEquipConfig;
    if (kind == 3 && ReadCounselorData::_instance)
        rules = &ReadCounselorData::_instance->CounselorEquipConfig;
    // No table is chosen for an unknown kind, or when that kind's reader has no instance.
    if (!rules) return std::nullopt;
    const auto rule = rules->find(idx);
    if (rule == rules->end()) return std::nullopt;
    return rule->second;
}

glm::vec4 SlotPriceColour(int costType, int costNum) {
    const PlayerDataManager* wallet = PlayerDataManager::_instance;
    // Having exactly costNum diamonds is enough; without a wallet the price stays grey.
    const bool affordable = costType == 2 && wallet && wallet->Diamond >= costNum;
    return affordable ? glm::vec4(1, 1, 1, 1) : glm::vec4(0.5f, 0.5f, 0.5f, 1);
}
