#pragma once

#include <glm/glm.hpp>
#include <optional>

#include "data/EquipOpenStruct.h"

// The unlock rule of slot `idx` of an equip kind (1 skills, 2 airships, 3 counselors); nothing for another
// kind or a slot without a rule.
std::optional<EquipOpenStruct> SlotRule(int kind, int idx);
// The colour of a slot's price: white for a diamond price (cost kind 2) the diamond count pays, else grey.
glm::vec4 SlotPriceColour(int costType, int costNum);
