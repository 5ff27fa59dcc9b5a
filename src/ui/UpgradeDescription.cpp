/*
 * Builds the texts of the upgrade pop-ups, passing the attack, period, attack type name and bonus
 * figure to the format in that order.
 */
#include "ui/UpgradeDescription.h"

#include <cmath>

#include "data/NumberText.h"
#include "state/TyrrakDataManage.h"
#include "ui/GameText.h"

std::string AttackDescription(const std::string& format, const std::string& attack, float period,
                              int attackType, float attackPermille, DataStruct::Buff_Type bonus) {
    float value = 0;
    if (const TyrrakDataManage* ranks = TyrrakDataManage::_instance) {
        const BuffSum buffs = ranks->GetAllTyrrakBuff();
        if (const auto entry = buffs.find(bonus); entry != buffs.end()) value = entry->second.number_value;
    }
    // The permille raises the bonus before the cut to a whole number: 25 with 500 gives 37.5,
    // shown as 37. A missing bonus gives 0.
    const float figure = std::floor(value * (attackPermille * 0.001f + 1.0f));
    return FormatText(
        format, {attack, GeneralNumberText(period), GameText("AtkType", "type_" + std::to_string(attackType)),
                 std::to_string(static_cast<int64_t>(figure))});
}

std::string DecimalTenth(float attack) {
    return GeneralNumberText(attack / 10);
}

std::string WholeTenth(int attack) {
    return std::to_string(attack / 10);
}
