#pragma once

#include <string>

struct ChestData;

// The frame every chest icon wears, and the ready look of a card chest that opens free.
inline constexpr const char* kChestFrame = "TreasureBox_UI/100";
inline constexpr const char* kChestReadyFrame = "TreasureBox_UI/101";

// A card chest (types 3, 8, 9) of the small kind: the type's small row (3001, 8001, 9001) or a battle drop.
bool IsSmallCardChest(const ChestData& chest);
// The chest-table id whose picture a card chest shows: the type's small or big row (3002, 8002, 9002).
int CardChestPictureId(const ChestData& chest);
// The sprite of a chest's icon.
std::string ChestPicture(const ChestData& chest);
