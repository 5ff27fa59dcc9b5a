/*
 * Gathers the bonuses that weapons add to their damage, from the player's summed buffs and from
 * the title rank, with zeros when the manager behind them is absent.
 */
#include "battle/WeaponDamage.h"

#include "state/PlayerDataManager.h"
#include "state/TyrrakDataManage.h"

DataStruct::Buff_Type ElementDamageKind(int element) {
    switch (element) {
        case 1:
            return DataStruct::SHIDAN_DAMAGE;
        case 2:
            return DataStruct::DIANCI_DAMAGE;
        case 3:
            return DataStruct::JIGUANG_DAMAGE;
        case 4:
            return DataStruct::SHENGHUA_DAMAGE;
        default:
            // Kinds in the empty buff sum start at 1, so 0 matches none of its entries and adds
            // nothing.
            return static_cast<DataStruct::Buff_Type>(0);
    }
}

DamageBuffs PlayerDamageBuffs(DataStruct::Buff_Type weaponKind, int element) {
    DamageBuffs total;
    const PlayerDataManager* hub = PlayerDataManager::_instance;
    if (!hub) return total;
    const BuffSum buffs = hub->GetAllBuffData();
    // Percentages and flat values add up separately: 0.1, 0.2 and 0.05 give 0.35. A weapon kind
    // equal to its element's kind would count twice.
    for (const DataStruct::Buff_Type kind :
         {weaponKind, ElementDamageKind(element), DataStruct::AllDAMAGE_UP}) {
        const auto it = buffs.find(kind);
        if (it == buffs.end()) continue;
        total.percent += it->second.number_percent;
        total.value += it->second.number_value;
    }
    return total;
}

float TitleRankValue(DataStruct::Buff_Type kind) {
    return TyrrakDataManage::_instance ? TyrrakDataManage::_instance->TyrrakBuffValue(kind) : 0.0f;
}

float TitleRankDps(DataStruct::Buff_Type kind) {
    return TyrrakDataManage::_instance ? TyrrakDataManage::_instance->TyrrakDps(kind) : 0.0f;
}
