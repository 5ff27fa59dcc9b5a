#pragma once

#include "data/DataStruct.h"

// The sums of the player's buffs that raise one weapon's damage: the weapon's own kind, the damage kind of
// its element and the all-damage kind.
struct DamageBuffs {
    float percent = 0;
    float value = 0;
};

// The damage kind of an element code: 1 SHIDAN, 2 DIANCI, 3 JIGUANG, 4 SHENGHUA; other codes have none (0).
DataStruct::Buff_Type ElementDamageKind(int element);

// From the player's summed buffs; nothing without the player data hub.
DamageBuffs PlayerDamageBuffs(DataStruct::Buff_Type weaponKind, int element);

// The title rank's base value and damage-per-second figure of a kind; 0 without the rank.
float TitleRankValue(DataStruct::Buff_Type kind);
float TitleRankDps(DataStruct::Buff_Type kind);

// (base × (1 + atk × 0.001) + value) × (1 + percent), in single precision.
inline float ScaledDamage(float base, float atk, DamageBuffs buffs) {
    const float level = atk * 0.001f + 1.0f;
    return (base * level + buffs.value) * (buffs.percent + 1.0f);
}
