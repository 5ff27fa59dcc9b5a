// The timed chest pop-ups: card chests, which open free once due or early for diamonds and deal their
// cards on the card-opening screen, and the missile-upgrade offer, one level of an airship for diamonds
// until its time runs out.
#include <algorithm>
#include <cmath>
#include <limits>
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
#include "rewards/OpenBox.h"
#include "state/CardFragments.h"
#include "state/PlayerDataManager.h"
#include "state/UnlockDFManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

namespace {

// Fifteen minutes of remaining time per diamond; see CardOpeningPrice for the rounding.
constexpr double kSecondsPerDiamond = 900;

// A card chest type's names and pictures: the small kind (also every battle drop) and the big kind.
struct CardChestLook {
    int type;
    int smallId;
    const char* smallName;
    int bigId;
    const char* bigName;
    const char* description;
    const char* bigPicture;
};
constexpr CardChestLook kCardChests[] = {
    {ChestType::AirshipCards, 3001, "pop_missilebox_name", 3002, "pop_missilebox_name2",
     "pop_missilebox_describe", "3_3001_1"},
    {ChestType::SkillCards, 8001, "pop_skillbox_name", 8002, "pop_skillbox_name2", "pop_skillbox_describe",
     "3_3002_1"},
    {ChestType::CounselorCards, 9001, "pop_consolerbox_name", 9002, "pop_consolerbox_name2",
     "pop_consolerbox_describe", "3_3003_1"},
};

void LogOpening(const char* kind) {
    if (!SDKFuc::instance) return;
    SDKFuc::instance->LogEvent("OpenTreasureBox", {{"OpenTreasureBox", "1"}});
    SDKFuc::instance->LogEvent(kind, {{kind, "1"}});
}

void SetFill(const engine::ObjectHandle& object, float fill) {
    if (auto* image = engine::componentOf<engine::Image>(object)) image->setFillAmount(fill);
}

// A button with too few children, or a child without a Text, is left unchanged.
void SetTextColor(engine::GameObject& button, size_t child, const glm::vec4& color) {
    if (button.children().size() <= child) return;
    if (auto* text = button.children()[child]->getComponent<engine::Text>()) text->color = color;
}

// Null stands for a missing table as well as a missing level; callers take it to mean there is no
// such level.
const DFDataStruct* Row(std::string_view key, int level) {
    return ReadDFData::_instance ? ReadDFData::_instance->GetData(key, level) : nullptr;
}

}  // namespace

// Changes only the look: picture and the texts at children 0 and 2. The button still takes
// presses, so the press handlers compare the price with the balance themselves.
void BoxPlaneList::ApplyAffordability(const engine::ObjectHandle& control, bool affordable) const {
    engine::GameObject* button = control.get();
    if (!button) return;
    if (auto* image = button->getComponent<engine::Image>())
        image->sprite = affordable ? MissileInitImage : MissileImage;
    const glm::vec4 plain{0.99f, 0.96f, 0.9f, 1};
    SetTextColor(*button, 0, affordable ? plain : glm::vec4{0.75f, 0.72f, 0.58f, 1});
    SetTextColor(*button, 2, affordable ? plain : glm::vec4{0.91f, 0.27f, 0.38f, 1});
}

// Card chests

void BoxPlaneList::InitCar() {
    SetText(CarNumber, std::to_string(_chestData->reward_list.size()));
    SetText(Explain, Caption("pop_missilebox_describe1"));
    for (const CardChestLook& look : kCardChests) {
        if (look.type != _chestData->chest_type) continue;
        // Either the id or a key of "-1" marks the small kind. Chest 3001 uses picture 3001 and
        // the small name; 3002 uses the big ones unless its key is "-1".
        const bool small = _chestData->chest_ID == look.smallId || _chestData->key == "-1";
        typeImage = "TreasureBox_UI/" + std::to_string(small ? look.smallId : look.bigId);
        SetText(title, Caption(small ? look.smallName : look.bigName));
        SetText(desc, Caption(look.description));
        // The big picture depends on the type alone; the small one follows the chest's kind.
        SetSprite(TypeImageBig, std::string("TreasureBox_UI/") + look.bigPicture);
        SetSprite(TypeImageSmall, typeImage);
    }
    if (_chestData->IsOverdue()) {
        ShowCarFree();
    } else {
        SetShown(Car_Free_Open, false);
        SetShown(Car_UseDiamond_Open, true);
        // The price and time texts are filled by the countdown's passes, not here.
        StartCountdown();
    }
    ApplyAffordability(Car_UseDiamond_Open, CarAffordable());
}

void BoxPlaneList::ShowCarFree() {
    SetText(CarRemainingTime, "00:00:00");
    SetShown(Car_Free_Open, true);
    SetShown(Car_UseDiamond_Open, false);
    Car_NowDiamond = 0;
}

// A price equal to the balance is affordable; without player data nothing is.
bool BoxPlaneList::CarAffordable() const {
    return PlayerDataManager::_instance && Car_NowDiamond <= PlayerDataManager::_instance->Diamond;
}

// Started quarters of an hour count in full: 1 s and 900 s cost 1 diamond, 901 s costs 2, and 0 or
// less is free.
int64_t BoxPlaneList::CardOpeningPrice(float remainingSeconds) {
    return remainingSeconds <= 0 ? 0 : static_cast<int64_t>(std::ceil(remainingSeconds / kSecondsPerDiamond));
}

// When the time runs out, a card chest is not removed as a timed gold chest is: the pop-up stays
// open and offers the free button. Until then each pass refreshes the price, so it falls while the
// player watches.
bool BoxPlaneList::CarCountdownPass(float remaining) {
    if (remaining <= 0) {
        ShowCarFree();
        return false;
    }
    SetText(CarRemainingTime, UIManagerData::ToDate(remaining, 0));
    Car_NowDiamond = CardOpeningPrice(remaining);
    SetText(Car_UpDiamond, std::to_string(Car_NowDiamond));
    ApplyAffordability(Car_UseDiamond_Open, CarAffordable());
    return true;
}

void BoxPlaneList::CarUseDiamondOpen() {
    MusicManager::PlaySound(kClickSound);
    Press(Car_UseDiamond_Open);
    PlayerDataManager* hub = PlayerDataManager::_instance;
    if (!hub || !_chestData) return;
    if (hub->Diamond < Car_NowDiamond) {
        engine::Log::info("钻石不足");
        return;
    }
    LogOpening("OpenAnyTreasureBox");
    // The contents and price are copied before closing and removal, so the payment and the deal
    // use what was shown at the press.
    const ChestData chest = *_chestData;
    const int64_t price = Car_NowDiamond;
    ClosePopup();
    // Gone from the saved queue before it is paid for; a chest that has already left costs nothing.
    if (!RemoveChest()) return;
    // Capped at int's maximum before the sign is flipped, so neither the cast nor the negation can
    // overflow.
    hub->ChangeDiamond(-static_cast<int>(std::min<int64_t>(price, std::numeric_limits<int>::max())));
    OpenCards(chest);
}

void BoxPlaneList::CarFreeOpen() {
    LogOpening("OpenFreeTreasureBox");
    MusicManager::PlaySound(kClickSound);
    Press(Car_Free_Open);
    if (!_chestData) return;
    const ChestData chest = *_chestData;
    ClosePopup();
    if (RemoveChest()) OpenCards(chest);
}

// Callers must have had true from RemoveChest, or the same cards could be granted twice. The grant
// does not depend on the card screen, so cards are kept even when CarPlane has no OpenBox.
void BoxPlaneList::OpenCards(const ChestData& chest) {
    if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI) PlayState(window->Canvas_An, "OpenChestUI", 3);
    // The cards rolled when the chest was won, each granted once and each dealt.
    GrantCardFragments(chest.chest_type, chest.reward_list);
    if (auto* deal = engine::componentOf<OpenBox>(CarPlane))
        deal->Deal(chest.reward_list, chest.chest_type, chest.chest_ID);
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

// Works out which level is on offer, then fills the pop-up. The chest's row supplies the airship
// key; for an owned airship the offer follows its current level, not the level stored in the
// chest.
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
    // If the chest's row is level 3 but the airship has reached 5, row 5 is shown as current and
    // level 6 is offered. For an airship not owned, the row's own level is offered, with empty
    // current bars and "L0".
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
        // There is no higher level to offer. Setting MissileUped blocks the upgrade and makes
        // MissilePlaneClose remove the chest.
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

// An offer whose level costs nothing does not expire in this pop-up: the pass shows zero time and
// stops, leaving the chest queued. A priced offer is removed when its time is up.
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
    // As with timed gold, the id is dropped first so that ClosePopup does not stop the routine it
    // is called from.
    countdown_.reset();
    RemoveChest();
    ClosePopup();
    return false;
}

// All conditions are checked before any diamonds are taken: balance, not yet upgraded, a next
// level in the table, ownership and remaining time. A failed check costs nothing.
void BoxPlaneList::MissileUpLevel() {
    Press(Missile_UpAd_Button);
    MusicManager::PlaySound(kClickSound);
    PlayerDataManager* hub = PlayerDataManager::_instance;
    if (!hub || !MissileNowData) return;
    if (hub->Diamond < MissileUpDiam) {
        engine::Log::info("磚石數不足");
        return;
    }
    // Stops a second press from charging again, and covers an airship already at its last level.
    if (MissileUped) return;
    const std::string key = MissileNowData->Key;
    if (!Row(key, MissileNowData->Level + 1)) return;
    // An airship the player does not own has no level to raise: the offer takes nothing.
    if (!UnlockDFManager::_instance || !UnlockDFManager::_instance->GetDFData(key)) {
        engine::Log::info("airship " + key + " is not owned: nothing to upgrade");
        return;
    }
    // Checked again at the press because countdown passes are 0.2 s apart, so the offer can run
    // out between two of them.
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

// Raises the level and shows the result. The countdown stops first, so expiry can no longer close
// the pop-up; the chest stays queued until MissilePlaneClose removes it.
void BoxPlaneList::MissileUpLevelSuccess() {
    StopCountdown();
    SetText(MissileRemainingTime, "00:00:00");
    SetShown(Missile_UpAd_Button, false);
    SetShown(Missile_SureButton, true);
    const std::string key = MissileNowData->Key;
    if (UnlockDFManager::_instance) UnlockDFManager::_instance->UpDFLevel(key);
    // The level is read back from the player's airship instead of being assumed, so the pop-up
    // shows what was really reached.
    if (const auto* airship =
            UnlockDFManager::_instance ? UnlockDFManager::_instance->GetDFData(key) : nullptr)
        if (const DFDataStruct* reached = Row(airship->CurrentKey, airship->CurrentLevel))
            MissileNowData = reached;
    // Both sets of bars get the reached level, so no further gain is shown.
    ShowMissileBars(MissileNowData, MissileNowData);
    const DFDataStruct* next = Row(MissileNowData->Key, MissileNowData->Level + 1);
    // The cost text moves on to the following level: after reaching 6 it shows the price of 7, or
    // 0 when the table has no such row.
    MissileUpDiam = next ? next->Diamonds : 0;
    SetText(MissileLevel, "L" + std::to_string(MissileNowData->Level));
    SetText(MissileUpCost, UIManagerData::UnitConversion(static_cast<float>(MissileUpDiam)));
}

// Closing without an upgrade keeps the offer in the queue. After an upgrade, or when no higher
// level existed, the chest is used up and removed; the flag is cleared first, so another close
// does not remove it again.
void BoxPlaneList::MissilePlaneClose() {
    MusicManager::PlaySound(kClickSound);
    ClosePopup();
    if (!MissileUped) return;
    MissileUped = false;
    RemoveChest();
}
