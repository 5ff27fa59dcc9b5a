/*
 * Turns the cards of a chest into fragments by picking the collection manager that matches the
 * chest type. A manager that has no instance makes the grant do nothing.
 */
#include "state/CardFragments.h"

#include <string>

#include "data/ReadChestData.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"

void GrantCardFragments(int chestType, const std::vector<int>& cards) {
    switch (chestType) {
        case ChestType::AirshipCards:
            if (auto* airships = UnlockDFManager::_instance) {
                // Repeated cards count each time: {5, 5} adds two fragments to key "5".
                for (const int card : cards) airships->AddDFFragment(std::to_string(card), 1);
                // Saving after the loop writes the collection once however many cards came; an
                // empty list still saves.
                airships->SaveData();
            }
            break;
        case ChestType::SkillCards:
            if (auto* skills = ReadSkillManage::_instance) {
                // Skill cards carry the Skill_Type value itself, so the number is cast and not
                // turned into a text key.
                for (const int card : cards)
                    skills->AddSkillFragment(static_cast<DataStruct::Skill_Type>(card), 1);
                skills->SaveData();
            }
            break;
        case ChestType::CounselorCards:
            if (auto* counselors = ReadCounselorManage::_instance) {
                for (const int card : cards) counselors->AddCounselorFragment(std::to_string(card), 1);
                counselors->SaveData();
            }
            break;
        default:
            break;
    }
}
