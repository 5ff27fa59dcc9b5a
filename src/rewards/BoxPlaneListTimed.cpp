// The missile-upgrade offer of the chest pop-ups: one level of an airship for diamonds, until its time runs
// out.
#include <cmath>
#include <string>

#include "data/ReadChestData.h"
#include "battle/UnlockDF_28Controller.h"
#include "data/ReadDFData.h"
#include "data/ReadTextConfig.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "platform/SDKFuc.h"
#include "rewards/BoxMaskControl.h"
#include "rewards/BoxPlaneList.h"
#include "state/PlayerDataManager.h"
#include "state/UnlockDFManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

namespace {

void SetFill(const engine::ObjectHandle& object, float fill) {
    if (auto* image = engine::componentOf<engine::Image>(object)) image->setFillAmount(fill);
}

void SetTextColor(engine::GameObject& button, size_t child, const glm::vec4& color) {
    if (button.children().size() <= child) return;
    if (auto* text = button.children()[child]->getComponent<engine::Text>()) text->color = color;
}

const DFDataStruct* Row(std::string_view key, int level) {
    return ReadDFData::_instance ? ReadDFData::_instance->GetData(key, level) : nullptr;
}

}  // namespace

void BoxPlaneList::ApplyAffordability(const engine::ObjectHandle& control, bool affordable) const {
    engine::GameObject* button = control.get();
    if (!button) return;
    if (auto* image = button->getComponent<engine::Image>())
        image->sprite = affordable ? MissileInitImage : MissileImage;
    const glm::vec4 plain{0.99f, 0.96f, 0.9f, 1};
    SetTextColor(*button, 0, affordable ? plain : glm::vec4{0.75f, 0.72f, 0.58f, 1});
    SetTextColor(*button, 2, affordable ? plain : glm::vec4{0.91f, 0.27f, 0.38f, 1});
}

// Missile-upgrade offer

void BoxPlaneList::ShowMissileBars(const DFDataStruct* now, const DFDataStruct* next) {
    SetFill(MissileNowLevel_A, now ? now->ATK / 100 : 0);
    SetFill(MissileNowLevel_R, now ? now->AOE / 100 : 0);
    SetFill(MissileNowLevel_F, now ? now->Frequency : 0);
    SetFill(MissileLastLevel_A, next ? next->ATK / 100 : 0);
    SetFill(MissileLastLevel_R, next ? next->AOE / 100 : 0);
    SetFill(MissileLastLevel_F, next ? next->Frequency : 0);
}

void BoxPlaneList::InitMissile() {
    SetShown(Missile_SureButton, false);
    SetShown(Missile_UpAd_Button, true);
    MissileUped = false;
    MissileNowData = ReadDFData::_instance ? ReadDFData::_instance->GetData(_chestData->reward_id) : nullptr;
    if (!MissileNowData) {
        engine::Log::error("upgrade chest: equipment row " + std::to_string(_chestData->reward_id) +
                           " is not in the table");
        return;
    }
    const std::string key = MissileNowData->Key;
    const auto* airship = UnlockDFManager::_instance ? UnlockDFManager::_instance->GetDFData(key) : nullptr;
    int target = MissileNowData->Level;
    if (airship) {
        if (const DFDataStruct* current = Row(key, airship->CurrentLevel)) MissileNowData = current;
        target = airship->CurrentLevel + 1;
    }
    MissileLastData = Row(key, target);
    ShowMissileBars(airship ? MissileNowData : nullptr, MissileLastData ? MissileLastData : MissileNowData);
    SetText(Missile_Tip, Caption(airship ? "upgrades" : "upgrades_skills_unlook"));
    if (MissileLastData) {
        MissileUpDiam = MissileLastData->Diamonds;
        StartCountdown();
    } else {
        SetShown(Missile_UpAd_Button, false);
        SetShown(Missile_SureButton, true);
        MissileUped = true;
        MissileUpDiam = 0;
    }
    SetText(MissileName, Caption("name_" + key, "Misslie"));
    SetText(Missile_Missile, Caption("pop_missilebox_describe2"));
    SetText(MissileAtk, Caption("attack"));
    SetText(MissileRange, Caption("range"));
    SetText(MissileFre, Caption("frequency"));
    SetSprite(Missile_ImageSmall, "TreasureBox_UI/Missile/" + key);
    SetText(MissileLevel, airship ? "L" + std::to_string(MissileNowData->Level) : "L0");
    SetText(MissileUpCost, MissileUpDiam <= 0
                               ? Caption("free")
                               : UIManagerData::UnitConversion(static_cast<float>(MissileUpDiam)));
    ApplyAffordability(Missile_UpAd_Button,
                       MissileUpDiam <= 0 || (PlayerDataManager::_instance &&
                                              MissileUpDiam <= PlayerDataManager::_instance->Diamond));
}

bool BoxPlaneList::MissileCountdownPass(float remaining) {
    if (MissileLastData && MissileLastData->Diamonds <= 0) {
        SetText(MissileRemainingTime, "00:00:00");
        return false;
    }
    if (remaining > 0) {
        SetText(MissileRemainingTime, UIManagerData::ToDate(remaining, 0));
        return true;
    }
    SetText(MissileRemainingTime, "00:00:00");
    countdown_.reset();
    RemoveChest();
    ClosePopup();
    return false;
}

void BoxPlaneList::MissileUpLevel() {
    Press(Missile_UpAd_Button);
    MusicManager::PlaySound(kClickSound);
    PlayerDataManager* hub = PlayerDataManager::_instance;
    if (!hub || !MissileNowData) return;
    if (hub->Diamond < MissileUpDiam) {
        engine::Log::info("磚石數不足");
        return;
    }
    if (MissileUped) return;
    const std::string key = MissileNowData->Key;
    if (!Row(key, MissileNowData->Level + 1)) return;
    // An airship the player does not own has no level to raise: the offer takes nothing.
    if (!UnlockDFManager::_instance || !UnlockDFManager::_instance->GetDFData(key)) {
        engine::Log::info("airship " + key + " is not owned: nothing to upgrade");
        return;
    }
    if (RemainingSeconds() <= 0) {
        // The offer ran out: gone at once, without the close animation and without charging.
        RemoveChest();
        HideNow();
        return;
    }
    MissileUped = true;
    hub->ChangeDiamond(-static_cast<int>(MissileUpDiam));
    MissileUpLevelSuccess();
}

void BoxPlaneList::MissileUpLevelSuccess() {
    StopCountdown();
    SetText(MissileRemainingTime, "00:00:00");
    SetShown(Missile_UpAd_Button, false);
    SetShown(Missile_SureButton, true);
    const std::string key = MissileNowData->Key;
    if (UnlockDFManager::_instance) UnlockDFManager::_instance->UpDFLevel(key);
    if (const auto* airship =
            UnlockDFManager::_instance ? UnlockDFManager::_instance->GetDFData(key) : nullptr)
        if (const DFDataStruct* reached = Row(airship->CurrentKey, airship->CurrentLevel))
            MissileNowData = reached;
    ShowMissileBars(MissileNowData, MissileNowData);
    const DFDataStruct* next = Row(MissileNowData->Key, MissileNowData->Level + 1);
    MissileUpDiam = next ? next->Diamonds : 0;
    SetText(MissileLevel, "L" + std::to_string(MissileNowData->Level));
    SetText(MissileUpCost, UIManagerData::UnitConversion(static_cast<float>(MissileUpDiam)));
}

void BoxPlaneList::MissilePlaneClose() {
    MusicManager::PlaySound(kClickSound);
    ClosePopup();
    if (!MissileUped) return;
    MissileUped = false;
    RemoveChest();
}
