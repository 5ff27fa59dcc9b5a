/*
 * Looks up the level-1 data row of a card's item and turns it into the quality and sprite paths
 * the card is drawn with. Each card chest type reads its own table; another type, an absent table
 * or a missing row keeps the defaults, with found false.
 */
#include "rewards/CardLook.h"

#include "data/ReadChestData.h"
#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"

CardLook CardLook::Of(int chestType, int id) {
    CardLook look;
    const std::string key = std::to_string(id);
    switch (chestType) {
        case ChestType::AirshipCards:
            if (const auto* row = ReadDFData::_instance ? ReadDFData::_instance->GetData(key, 1) : nullptr) {
                look = {true, row->Type, "", "TreasureBox_UI/Airship/" + key, row->ATKType, true};
            }
            break;
        case ChestType::SkillCards:
            if (const auto* row = ReadSkillData::_instance ? ReadSkillData::_instance->GetData(
                                                                 static_cast<DataStruct::Skill_Type>(id), 1)
                                                           : nullptr) {
                // Skills take their quality from Type2, where the other two kinds use Type.
                look = {true,         row->Type2, "", "TreasureBox_UI/Skill/skill_" + row->Icon + "_2",
                        row->ATKType, true};
            }
            break;
        case ChestType::CounselorCards:
            if (const auto* row =
                    ReadCounselorData::_instance ? ReadCounselorData::_instance->GetData(key, 1) : nullptr) {
                look = {true, row->Type, "", "TreasureBox_UI/Alien/" + key, 0, false};
            }
            break;
        default:
            break;
    }
    // Filled after the switch because it needs the final quality; a card that was not found gets
    // the path ending in /0.
    look.background = "TreasureBox_UI/OpenBox/" + std::to_string(look.quality);
    return look;
}

std::string CardLook::BadgeSprite(int atkType) {
    return "TreasureBox_UI/AtkType/" + std::to_string(atkType);
}
