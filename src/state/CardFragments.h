#pragma once

#include <vector>

// Grants one fragment per card of a card chest to its collection (airship keys for type 3, skill kinds for
// type 8, counselor keys for type 9), then saves that collection once. Other types grant nothing.
void GrantCardFragments(int chestType, const std::vector<int>& cards);
