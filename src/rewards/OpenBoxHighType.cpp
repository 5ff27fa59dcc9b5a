/*
 * Fills the detail card for one strong card and hands control back when it is closed. ShowInfo
 * stores the card and the closing action, sets the frame and light by quality, then takes picture,
 * name and description from the table of the card's chest type. OnClose runs the stored action,
 * which for OpenBox deals the next card.
 */
#include "rewards/OpenBoxHighType.h"

#include <cmath>
#include <cstdlib>

#include "data/NumberText.h"
#include "data/ReadBuffData.h"
#include "data/ReadChestData.h"
#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "data/ReadTextConfig.h"
#include "engine/widgets/Image.h"
#include "rewards/CardLook.h"
#include "state/TyrrakDataManage.h"
#include "ui/FormatText.h"
#include "ui/Widgets.h"

namespace {

// Sprite `index` of a list, none when the list is shorter.
std::string Pick(const std::vector<std::string>& sprites, int index) {
    // The index is quality - 3, so quality 3 takes the first sprite; a lower quality gives a
    // negative index and no sprite.
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[index] : std::string();
}

std::string Text(std::string_view table, const std::string& id) {
    return ReadTextConfig::_instance ? ReadTextConfig::_instance->GetText(table, id) : std::string();
}

// The damage a card adds: the flat title-rank bonus of its kind raised by the card's attack.
std::string Damage(DataStruct::Buff_Type kind, double atk) {
    // Stays 0 without the manager or a bonus of this kind. The attack counts in thousandths: a
    // bonus of 200 with atk 500 gives 200 * 1.5 = 300, and fractions are rounded down.
    float value = 0;
    if (TyrrakDataManage::_instance) {
        const BuffSum buffs = TyrrakDataManage::_instance->GetAllTyrrakBuff();
        if (const auto found = buffs.find(kind); found != buffs.end()) value = found->second.number_value;
    }
    return std::to_string(static_cast<int64_t>(std::floor(value * (atk * 0.001 + 1))));
}

}  // namespace

void OpenBoxHighType::ShowInfo(int cardType, std::string cardKey, int quality,
                               std::function<void()> onClose) {
    type = cardType;
    key = std::move(cardKey);
    goodsType = quality;
    // Stored before the early returns below, so closing still continues the deal when the card's
    // row is not found.
    action = std::move(onClose);
    SetSprite(goodsTypeImg, Pick(goodsTypeList, quality - 3));
    SetSprite(lightImg, Pick(lightList, quality - 3));
    // Text ranks start at 1 for quality 3, so a skill of quality 4 reads "skill_2".
    const std::string rank = std::to_string(quality - 2);
    // Only the skill table is looked up by number; the other two take the key as text.
    const int id = std::atoi(key.c_str());
    switch (type) {
        case ChestType::CounselorCards: {
            SetShown(atkTypeImg, false);
            SetSprite(iconImg, "TreasureBox_UI/Alien/" + key);
            SetText(typeTxt, Text("giftstring", "Consultant_" + rank));
            const auto* row =
                ReadCounselorData::_instance ? ReadCounselorData::_instance->GetData(key, 1) : nullptr;
            // Picture and type text are already set here, while name and description keep their
            // earlier content.
            if (!row) return;
            SetText(nameTxt, "ET" + row->Key);
            SetText(descTxt,
                    ReadBuffData::_instance ? ReadBuffData::_instance->GetBuffDesc(row->EFFECT, 1) : "");
            break;
        }
        case ChestType::SkillCards: {
            auto* row = ReadSkillData::_instance
                            ? ReadSkillData::_instance->GetData(static_cast<DataStruct::Skill_Type>(id), 1)
                            : nullptr;
            if (!row) return;
            SetShown(atkTypeImg, row->ATKType != 0);
            SetSprite(atkTypeImg, CardLook::BadgeSprite(row->ATKType));
            SetSprite(iconImg, "TreasureBox_UI/Skill/skill_" + row->Icon + "_2");
            SetText(typeTxt, Text("giftstring", "skill_" + rank));
            // Skill texts are numbered from 1000: type 5 reads "name_1005" and "text_1005".
            const std::string name = std::to_string(static_cast<int>(row->Type) + 1000);
            SetText(nameTxt, Text("Skill", "name_" + name));
            // The attack is shown as a tenth, which turns thousandths into percent: 500 reads as
            // 50, matching the raise of one half in Damage. Damage itself takes the undivided
            // value.
            SetText(descTxt, FormatText(Text("Skill", "text_" + name),
                                        {std::to_string(row->ATK / 10), GeneralNumberText(row->CDTime),
                                         Text("AtkType", "type_" + std::to_string(row->ATKType)),
                                         Damage(DataStruct::SPELL_DAMAGE, row->ATK)}));
            break;
        }
        case ChestType::AirshipCards: {
            const auto* row = ReadDFData::_instance ? ReadDFData::_instance->GetData(key, 1) : nullptr;
            if (!row) return;
            // The badge is shown for every airship, so one hidden by an earlier counselor or skill
            // card comes back.
            SetShown(atkTypeImg, true);
            SetSprite(atkTypeImg, CardLook::BadgeSprite(row->ATKType));
            SetSprite(iconImg, "TreasureBox_UI/Airship/" + key);
            SetText(typeTxt, Text("giftstring", "airship_" + rank));
            SetText(nameTxt, Text("Airship", "name_" + key));
            SetText(descTxt, FormatText(Text("Airship", "desc"),
                                        {GeneralNumberText(row->ATK / 10), GeneralNumberText(row->Frequency),
                                         Text("AtkType", "type_" + std::to_string(row->ATKType)),
                                         Damage(DataStruct::PLANE_DAMAGE, row->ATK)}));
            break;
        }
        default:
            break;
    }
}

void OpenBoxHighType::OnClose() {
    // The action may deal the next card before this one is hidden. That card's own detail opens
    // only after a delay, so the line below does not hide it.
    if (action) action();
    gameObject().setActive(false);
}
