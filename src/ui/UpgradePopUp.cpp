/*
 * Fills and drives the detail pop-up that skills, airships and counselors share. A kind supplies
 * its item through Describe, ReadRecord, RaiseLevel and ToggleEquip, and SetData turns the
 * description into one of three looks: highest level, next level out of reach, or next level on
 * sale. A press on the upgrade button reads the record again, checks the offer against the wallet,
 * pays, raises the level and fills the pop-up anew. Open takes hold of the mask under the pop-up
 * and Close lets go of it, so the two belong together.
 */
#include "ui/UpgradePopUp.h"

#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "rewards/BoxMaskControl.h"
#include "state/PlayerDataManager.h"
#include "ui/GameText.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kTeal{44 / 255.0f, 142 / 255.0f, 123 / 255.0f, 1};
const glm::vec4 kButtonGrey{193 / 255.0f, 183 / 255.0f, 149 / 255.0f, 1};
const glm::vec4 kRed{1, 0, 0, 1};
// Offset of each button from the middle when both show: upgrade at -131, equip at 131. The upgrade
// button alone sits at 0.
constexpr float kButtonSpread = 131;
constexpr const char* kClickSound = "音乐音效/音效/按钮-2";

// Reads as 0 while there is no wallet, so the pop-up can still be filled.
int64_t DiamondCount() {
    return PlayerDataManager::_instance ? PlayerDataManager::_instance->Diamond : 0;
}

void PlayCanvas(const char* state) {
    if (const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI) PlayState(window->Canvas_An, state, 1);
}

void SetLocal(const engine::ObjectHandle& object, float x, float y) {
    if (engine::GameObject* target = object.get()) target->transform().setLocalPosition({x, y, 0});
}

float LocalY(const engine::ObjectHandle& object) {
    const engine::GameObject* target = object.get();
    return target ? target->transform().localPosition().y : 0;
}

}  // namespace

void UpgradePopUp::created() {
    engine::GameObject& self = gameObject();
    // A name that is not found leaves the field's handle unset, so the children must carry exactly
    // these names.
    const auto bind = [&self](engine::ObjectHandle& field, const char* name) {
        if (engine::GameObject* child = self.findChild(name)) field = child->handle();
    };
    bind(tx_name, "tx_name");
    bind(tx_level, "tx_level");
    bind(tx_desc, "tx_desc");
    bind(tx_unlookProgress, "tx_unlookProgress");
    bind(tx_diamondsOrGold, "tx_diamondsOrGold");
    bind(sp_button, "sp_button");
    bind(sp_price, "sp_price");
    bind(sp_picture, "sp_picture");
    bind(sp_levelUp, "sp_levelUp");
    bind(button, "button");
    bind(button_1, "button_1");
    // A path reaches a grandchild: this caption lies inside button_1, and tx_button likewise
    // inside equip.
    bind(tx_button_1, "button_1/tx_button_1");
    bind(equip, "equip");
    bind(tx_button, "equip/tx_button");
    // Wired at once: the pop-up is first created when it is first opened, and takes presses from then on.
    const auto wire = [](const engine::ObjectHandle& object, auto action) {
        if (auto* press = engine::componentOf<engine::Button>(object)) press->onClick(action);
    };
    wire(button, [this] { OnClose(); });
    wire(button_1, [this] { OnButtonFunction(); });
    wire(equip, [this] { OnEquip(); });
}

void UpgradePopUp::started() {
    // Hidden before SetData, not after it, because NoUpGrade shows it again when fragments are
    // short.
    SetShown(sp_price, false);
    SetData();
}

void UpgradePopUp::Open(engine::GameObject* pressed) {
    if (UIManagerData::Instence && pressed) UIManagerData::Instence->ButtonAnimation(pressed);
    // Made active before SetData, which may play a state on this object's own animator.
    gameObject().setActive(true);
    SetData();
    PlayCanvas("OpenWindow");
    engine::GameObject* parent = gameObject().parent();
    if (engine::GameObject* mask =
            parent && !parent->children().empty() ? parent->children().front() : nullptr) {
        mask->setActive(true);
        // The mask learns which pop-up it serves and is marked with is_upgradeicon. Close releases
        // that same flag, so both must name the same one.
        if (auto* control = mask->getComponent<BoxMaskControl>()) {
            control->BoxPlane = gameObject().handle();
            control->is_upgradeicon = true;
        }
    }
    MusicManager::PlaySound(kClickSound);
}

BoxMaskControl* UpgradePopUp::Mask() const {
    const engine::GameObject* parent = gameObject().parent();
    return parent && !parent->children().empty() ? parent->children().front()->getComponent<BoxMaskControl>()
                                                 : nullptr;
}

void UpgradePopUp::Close() {
    if (BoxMaskControl* mask = Mask()) mask->Release(&BoxMaskControl::is_upgradeicon);
    PlayCanvas("CloseWindow");
}

void UpgradePopUp::SetData() {
    const Look look = Describe();
    const UpgradeOffer& offer = look.offer;
    // The highest level is tested first because it has no next level to price; only then does the
    // diamond count matter.
    if (offer.atMax) {
        MaxGrade();
    } else if (!offer.Affordable(DiamondCount())) {
        NoUpGrade(offer);
        // Tells the two shortages apart: 3 of 10 fragments plays LackDebris, while 10 of 10 with
        // too few diamonds plays LackDebrisNormal.
        if (auto* animator = gameObject().getComponent<engine::Animator>())
            animator->Play(offer.fragments < offer.pieces ? "LackDebris" : "LackDebrisNormal", 1);
    } else {
        AllowUpGrade(offer);
    }
    const float y = LocalY(button_1);
    // An equipped item can be taken off even when every slot is full. One that is not equipped
    // needs a level above 0 and an empty slot before the button appears.
    if (look.equipped || (offer.level > 0 && look.slotFree)) {
        SetText(tx_button, UiText(look.equipped ? "unload" : "equip"));
        SetShown(equip, true);
        SetLocal(button_1, -kButtonSpread, y);
        SetLocal(equip, kButtonSpread, y);
    } else {
        SetShown(equip, false);
        SetLocal(button_1, 0, y);
    }
    SetSprite(sp_picture, look.picture);
    SetText(tx_name, look.name);
    SetText(tx_desc, look.description);
}

void UpgradePopUp::NoUpGrade(const UpgradeOffer& offer) {
    SetShown(sp_levelUp, false);
    SetText(tx_level, std::to_string(offer.level));
    SetText(tx_unlookProgress, std::to_string(offer.fragments) + "/" + std::to_string(offer.pieces));
    SetTextColor(tx_unlookProgress, kTeal);
    SetText(tx_diamondsOrGold, std::to_string(offer.diamonds));
    SetTextColor(tx_diamondsOrGold, kButtonGrey);
    SetInteractable(button_1, false);
    SetLocal(tx_button_1, 0, 14);
    SetTextColor(tx_button_1, kButtonGrey);
    SetText(tx_button_1, UiText(offer.level > 0 ? "pop_upgradesmissile_lvup" : "upgrades_skills_unlook"));
    SetShown(tx_diamondsOrGold, true);
    SetShown(sp_button, true);
    // The price mark shows only for missing fragments; a shortage of diamonds is shown by the red
    // texts below.
    SetShown(sp_price, offer.fragments < offer.pieces);
    // Comes after the greys above so that red wins: 50 diamonds against a price of 80 turn the
    // caption and the price red, while a shortage of fragments alone leaves them grey.
    if (DiamondCount() < offer.diamonds) {
        SetTextColor(tx_button_1, kRed);
        SetTextColor(tx_diamondsOrGold, kRed);
    }
}

void UpgradePopUp::AllowUpGrade(const UpgradeOffer& offer) {
    const bool unlocked = offer.level > 0;
    SetShown(sp_levelUp, true);
    SetSprite(sp_levelUp, unlocked ? levelUp : Unlock);
    SetText(tx_button_1, UiText(unlocked ? "pop_upgradesmissile_lvup" : "upgrades_skills_unlook"));
    SetText(tx_level, std::to_string(offer.level));
    SetText(tx_unlookProgress, std::to_string(offer.fragments) + "/" + std::to_string(offer.pieces));
    SetText(tx_diamondsOrGold, std::to_string(offer.diamonds));
    SetInteractable(button_1, true);
    SetLocal(tx_button_1, 0, 14);
    // The other two looks leave teal, grey or red on these texts, so white has to be set again
    // each time.
    for (const auto* text : {&tx_diamondsOrGold, &tx_button_1, &tx_unlookProgress})
        SetTextColor(*text, kWhite);
    SetShown(tx_diamondsOrGold, true);
    SetShown(sp_button, true);
    SetShown(sp_price, false);
}

void UpgradePopUp::MaxGrade() {
    SetShown(sp_price, false);
    SetShown(sp_levelUp, false);
    if (clearProgressAtMax) SetText(tx_unlookProgress, "");
    const std::string max = UiText("max");
    for (const auto* text : {&tx_unlookProgress, &tx_level, &tx_button_1}) SetText(*text, max);
    SetInteractable(button_1, false);
    // With the price hidden the caption moves to the middle of the button. The other two looks put
    // it back at y 14.
    SetLocal(tx_button_1, 0, 0);
    SetTextColor(tx_unlookProgress, kTeal);
    SetTextColor(tx_button_1, kButtonGrey);
    SetShown(tx_diamondsOrGold, false);
    SetShown(sp_button, false);
}

void UpgradePopUp::Press() {
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(button_1.get());
}

void UpgradePopUp::OnButtonFunction() {
    // Sent for each press, before it is known whether the purchase goes through.
    BeforeLevelUp();
    Press();
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play("LevelUp", 0);
    // Fragments and diamonds are both checked at the press: either may have been spent since the pop-up
    // was filled. The price stays 64-bit up to the wallet.
    ReadRecord();
    // Kept as a copy, so that the price taken and the offer handed to RaiseLevel are both those
    // from before the raise.
    const UpgradeOffer offer = Describe().offer;
    PlayerDataManager* wallet = PlayerDataManager::_instance;
    if (!wallet || !offer.Affordable(wallet->Diamond)) return;
    // The diamonds go first and RaiseLevel then takes the fragments. SetData must follow both,
    // since it reads the new level and the new diamond count.
    wallet->ChangeDiamond(-offer.diamonds);
    RaiseLevel(offer);
    SetData();
    MusicManager::PlaySound("音乐音效/音效/升级");
}

void UpgradePopUp::OnEquip() {
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(equip.get());
    Close();
    MusicManager::PlaySound(kClickSound);
    // The argument is the state before the press: true takes the item off, false puts it into a
    // slot.
    ToggleEquip(Describe().equipped);
}

void UpgradePopUp::OnClose() {
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(button.get());
    Close();
    MusicManager::PlaySound(kClickSound);
}
