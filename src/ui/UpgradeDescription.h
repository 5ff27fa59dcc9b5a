#pragma once

#include <string>

#include "data/DataStruct.h"

// The description of an airship or a skill in its detail pop-up: the format text with the attack value, the
// period, the attack type's name and the damage figure of the title-rank bonus of `bonus`.
std::string AttackDescription(const std::string& format, const std::string& attack, float period,
                              int attackType, float attackPermille, DataStruct::Buff_Type bonus);
// An attack value / 10 as the general number form (airships: "12.5") and cut to whole (skills: "12").
std::string DecimalTenth(float attack);
std::string WholeTenth(int attack);
