/*
 * Maps a chest to its icon sprite: card chests by a small or big row id, upgrade chests by the key
 * of their reward's row, others by their type number.
 */
#include "rewards/ChestPicture.h"

#include "data/ReadChestData.h"
#include "data/ReadDFData.h"
#include "state/ReadChestManage.h"

namespace {

int SmallCardChestId(int chestType) {
    return chestType * 1000 + 1;
}

}  // namespace

bool IsSmallCardChest(const ChestData& chest) {
    // A key of -1 makes the chest small whatever its id.
    return chest.chest_ID == SmallCardChestId(chest.chest_type) || chest.key == "-1";
}

int CardChestPictureId(const ChestData& chest) {
    // For type 8 this gives 8001 for a small chest and 8001 + 1 = 8002 otherwise.
    return SmallCardChestId(chest.chest_type) + (IsSmallCardChest(chest) ? 0 : 1);
}

std::string ChestPicture(const ChestData& chest) {
    if (IsCardChest(chest.chest_type)) return "TreasureBox_UI/" + std::to_string(CardChestPictureId(chest));
    if (chest.chest_type == ChestType::Upgrade) {
        const DFDataStruct* row =
            ReadDFData::_instance ? ReadDFData::_instance->GetData(chest.reward_id) : nullptr;
        return "TreasureBox_UI/Missile/" + (row ? row->Key : std::string());
    }
    return "TreasureBox_UI/" + std::to_string(chest.chest_type);
}
