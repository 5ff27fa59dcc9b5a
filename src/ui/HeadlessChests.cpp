/*
 * Opens due chests by pressing the game's own buttons, one chest at a time. While chest_ is empty,
 * PickChest looks for a due icon, presses it and asks for the video if there is one; after that
 * Follow waits for the video and for the pop-up to go. A chest gone from the queue by then is
 * reported as opened, one still there is put off for kRetryAfter seconds. Cards on show come
 * before both steps.
 */
#include "ui/HeadlessChests.h"

#include "data/ReadChestData.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "rewards/BoxMaskControl.h"
#include "rewards/BoxPlaneList.h"
#include "rewards/OpenBox.h"
#include "ui/HeadlessCardScreen.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIScene.h"

namespace {

constexpr double kRetryAfter = 60;

// False when the button is missing or does not take the click.
bool Press(const engine::ObjectHandle& control) {
    auto* button = engine::componentOf<engine::Button>(control);
    return button && button->click();
}

bool Shown(const engine::ObjectHandle& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

const char* Kind(int chestType) {
    switch (chestType) {
        case ChestType::Gold:
            return "gold chest";
        case ChestType::Diamonds:
            return "diamond chest";
        case ChestType::Handbook:
            return "atlas entry";
        default:
            return "card chest";
    }
}

// The chests a player opens as soon as they may: gold, diamonds, atlas entries, card chests once free.
// Timed gold and upgrade offers are left alone.
bool Due(const ChestData& chest) {
    if (IsCardChest(chest.chest_type)) return chest.IsOverdue();
    return chest.chest_type == ChestType::Gold || chest.chest_type == ChestType::Diamonds ||
           chest.chest_type == ChestType::Handbook;
}

// The card-opening screen of the card chests' pop-up.
OpenBox* CardScreen() {
    const UIScene* scene = UIScene::_instence;
    const auto* popup = scene ? engine::componentOf<BoxPlaneList>(scene->DaodanCar) : nullptr;
    return popup ? engine::componentOf<OpenBox>(popup->CarPlane) : nullptr;
}

bool Owned(int64_t onceId) {
    return ReadChestManage::_instance && ReadChestManage::_instance->GetChestData(onceId);
}

}  // namespace

BoxPlaneList* HeadlessChests::Popup() const {
    return engine::componentOf<BoxPlaneList>(popup_);
}

bool HeadlessChests::PopupOpen() const {
    const BoxMaskControl* mask = BoxMaskControl::Main();
    // Open means held by the main mask; the pop-up object's own active flag is not consulted.
    return mask && popup_.get() && mask->Holds(*popup_.get());
}

void HeadlessChests::update(float) {
    if (TapThroughCards(CardScreen())) return;
    if (chest_)
        Follow();
    else
        PickChest();
}

void HeadlessChests::PickChest() {
    MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    const BoxMaskControl* mask = BoxMaskControl::Main();
    // A player waits while another pop-up, a video or a chest's flight is on the screen.
    if (!window || !mask || mask->Held() || Shown(window->AD_Mask) || window->isMove || window->isRemove)
        return;
    // Queue order decides: the first due chest that takes the tap is opened.
    for (const BoxStrut& icon : window->boxlist) {
        const ChestData& chest = icon._chestData;
        if (!Due(chest)) continue;
        // A chest put off at game time 100 is passed over until 160.
        if (const auto retry = retryAt_.find(chest.OnceID);
            retry != retryAt_.end() && engine().time() < retry->second)
            continue;
        // The icon refused the tap: try the next due chest.
        if (!Press(icon.Clone_Obj)) continue;
        BoxPlaneList* popup = engine::componentOf<BoxPlaneList>(mask->BoxPlane);
        // The pop-up must carry this very chest; if the press led elsewhere, nothing is remembered
        // and the next frame starts over.
        if (!popup || !popup->_chestData || popup->_chestData->OnceID != chest.OnceID) return;
        // Copied, because the report needs its type and amount after it has left the queue.
        chest_ = chest;
        popup_ = mask->BoxPlane;
        // False also when the video button does not take the click; the chest is then collected
        // without a video.
        askedVideo_ = chest.chest_type == ChestType::Gold       ? Press(popup->Coin_Double_Button)
                      : chest.chest_type == ChestType::Diamonds ? Press(popup->Diamond_OpenAD_Button)
                                                                : false;
        if (!askedVideo_) Collect(*popup);
        return;
    }
}

// Moves through three phases, one look per call: wait for the video's answer, wait for the pop-up
// to close, then settle whether the chest was paid.
void HeadlessChests::Follow() {
    BoxPlaneList* popup = Popup();
    MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (popup && PopupOpen() && askedVideo_) {
        // A failed video's notice is tapped away once it may be; then the chest is collected.
        if (window && Shown(window->AD_Failed)) {
            if (window->is_skip) window->ADFailedClick();
            return;
        }
        if (window && Shown(window->AD_Mask)) return;
        // Cleared before collecting, so later frames skip the video phase and do not press again.
        askedVideo_ = false;
        Collect(*popup);
        return;
    }
    if (popup && PopupOpen()) return;
    // The pop-up has gone: paid, or left in the queue.
    if (Owned(chest_->OnceID))
        retryAt_[chest_->OnceID] = engine().time() + kRetryAfter;
    else
        SayOpened(popup);
    // Lets the next frame pick another chest.
    chest_.reset();
}

void HeadlessChests::Collect(BoxPlaneList& popup) {
    switch (chest_->chest_type) {
        case ChestType::Gold:
            Press(popup.Coin_IsAD ? popup.Coin_SureAD_Button : popup.Coin_Sure_Button);
            break;
        case ChestType::Diamonds:
            // Without a video the diamonds stay hidden: the chest stays for later.
            if (popup.Diamond_IsAD)
                Press(popup.Diamond_Sure_Button);
            else
                popup.DiamondCloseButton();
            break;
        case ChestType::Handbook:
            popup.AtlasSureButton();
            break;
        default:
            Press(popup.Car_Free_Open);
            break;
    }
}

void HeadlessChests::SayOpened(const BoxPlaneList* popup) {
    ++opened_;
    std::string grant;
    // The pop-up's amount is preferred, as it can exceed the queued one: 500 queued and 1000 in
    // the pop-up prints "gold +1000, doubled by video".
    const int64_t paid =
        popup && popup->_chestData ? popup->_chestData->reward_number : chest_->reward_number;
    switch (chest_->chest_type) {
        case ChestType::Gold:
            grant =
                "gold +" + std::to_string(paid) + (paid > chest_->reward_number ? ", doubled by video" : "");
            break;
        case ChestType::Diamonds:
            grant = "diamonds +" + std::to_string(paid) + ", opened by video";
            break;
        case ChestType::Handbook:
            grant = "a new atlas entry";
            break;
        default:
            grant = "cards";
            for (const int card : chest_->reward_list) grant += " " + std::to_string(card);
            break;
    }
    say_("chest opened: " + std::string(Kind(chest_->chest_type)) + " " + std::to_string(chest_->chest_ID) +
         ": " + grant);
}
