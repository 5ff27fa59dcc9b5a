/*
 * Runs a pop-up from opening to payout. Show copies the chest and Init fills the widgets for its
 * type; buttons, a mask tap or the countdown then end it. A chest's gold or diamonds are credited
 * only when RemoveChest reports that the chest was still queued. Video answers reach
 * VedioCallBack, which changes the amount or unlocks the collect button but credits nothing
 * itself. Offline earnings have no chest, so they are kept in Offline_Number and paid by
 * CloseOfflinePop.
 */
#include "rewards/BoxPlaneList.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "data/ReadAirshipData.h"
#include "data/ReadChestData.h"
#include "data/ReadTextConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "platform/CAdsManager.h"
#include "rewards/BoxMaskControl.h"
#include "rewards/RewardVideo.h"
#include "state/PlayerDataManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

namespace {

constexpr const char* kGoldSound = "音乐音效/音效/获得金币";
constexpr const char* kDoubledSound = "音乐音效/音效/金币翻倍";
constexpr const char* kDoublingDoneSound = "音乐音效/音效/金币翻倍完成";
constexpr const char* kDiamondSound = "音乐音效/音效/获得钻石";
// With a length of 0.3 s, a change every 0.02 s gives about 15 random texts before the final one.
constexpr double kRollPeriod = 0.02;
constexpr double kRollLength = 0.3;
constexpr int kMostRolledDigits = 6;
constexpr int kNoOpenChest = 3004;  // an airship card chest that a mask tap never closes

// For display only: a float holds whole numbers exactly up to 16,777,216, so payouts must use the
// int64_t amount and not this text.
std::string Short(int64_t amount) {
    return UIManagerData::UnitConversion(static_cast<float>(amount));
}

}  // namespace

std::string BoxPlaneList::Caption(std::string_view id, std::string_view table) {
    // A text the table lacks shows its id; the pop-up still works.
    try {
        if (ReadTextConfig::_instance) return ReadTextConfig::_instance->GetText(table, id);
    } catch (const std::out_of_range& missing) {
        engine::Log::error(missing.what());
    }
    return std::string(id);
}

void BoxPlaneList::Press(const engine::ObjectHandle& control) {
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(control.get());
}

// The pop-up works on its own copy. Doubling gold alters only that copy, and RemoveChest still
// finds the queued chest because it compares OnceID alone.
void BoxPlaneList::Show(const ChestData& chest) {
    _chestData = chest;
    gameObject().setActive(true);
    Init();
}

void BoxPlaneList::Init() {
    if (!_chestData) return;
    switch (_chestData->chest_type) {
        case ChestType::Gold:
            InitCoin();
            break;
        case ChestType::Diamonds:
            InitDiamond();
            break;
        case ChestType::DoubleGold:
        case ChestType::TripleGold:
            StartCountdown();
            break;
        case ChestType::Handbook:
            // An atlas entry with reward_type 1 leaves the widgets as they are.
            if (_chestData->reward_type != 1) InitAtlas();
            break;
        case ChestType::AirshipCards:
        case ChestType::SkillCards:
        case ChestType::CounselorCards:
            InitCar();
            break;
        case ChestType::Upgrade:
            InitMissile();
            break;
        default:
            break;
    }
}

// After a watched video, a tap on a gold or diamond pop-up collects the reward; before it, the tap
// only closes the pop-up and the chest stays queued. Without a chest, as on the offline pop-up,
// the tap does nothing here.
void BoxPlaneList::MaskTap() {
    if (!_chestData) return;
    switch (_chestData->chest_type) {
        case ChestType::Gold:
            if (Coin_IsAD)
                Coin_Sure();
            else
                CloseWithClick();
            break;
        case ChestType::Diamonds:
            if (Diamond_IsAD)
                DiamondSureButton();
            else
                CloseWithClick();
            break;
        case ChestType::AirshipCards:
            if (_chestData->chest_ID != kNoOpenChest) CloseWithClick();
            break;
        case ChestType::DoubleGold:
        case ChestType::TripleGold:
        case ChestType::SkillCards:
        case ChestType::CounselorCards:
            CloseWithClick();
            break;
        case ChestType::Handbook:
            AtlasSureButton();
            break;
        case ChestType::Upgrade:
            MissilePlaneClose();
            break;
        default:
            break;
    }
}

// Leaves the chest in the queue, so callers that use it up call RemoveChest themselves. The object
// stays active here, which is why the mask has to be told of the release explicitly.
void BoxPlaneList::ClosePopup() {
    StopCountdown();
    StopRoll();
    if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI) PlayState(window->Canvas_An, "CloseWindow", 1);
    if (BoxMaskControl* mask = BoxMaskControl::Main()) mask->Release(gameObject());
}

void BoxPlaneList::HideNow() {
    StopCountdown();
    StopRoll();
    gameObject().setActive(false);
    if (BoxMaskControl* mask = BoxMaskControl::Main()) {
        mask->Release(gameObject());
        // No close animation is waited for on this path, so the mask is hidden here instead of in
        // Rearm, and only if no other pop-up needs it.
        if (!mask->Held()) mask->gameObject().setActive(false);
    }
}

void BoxPlaneList::CloseWithClick() {
    MusicManager::PlaySound(kClickSound);
    ClosePopup();
}

bool BoxPlaneList::RemoveChest() {
    if (!_chestData) return false;
    const int64_t id = _chestData->OnceID;
    const ReadChestManage* chests = ReadChestManage::_instance;
    // Ownership is read before the removal, since afterwards the chest would be missing from the
    // list in either case. Callers pay only on true, which keeps a second press from paying again.
    const bool owned = chests && std::ranges::any_of(chests->_chest_list,
                                                     [id](const ChestData& c) { return c.OnceID == id; });
    // The main window handles the removal when it exists; otherwise the chest is deleted from the
    // queue directly.
    if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI)
        window->RemoveBoxObj(id, true);
    else if (ReadChestManage::_instance)
        ReadChestManage::_instance->DeleteChest(id);
    return owned;
}

void BoxPlaneList::AskVideo(const char* placement) {
    AskRewardVideo(*this, placement,
                   [this](int code, const std::string& type) { VedioCallBack(code, type); });
}

// One entry point for the three video placements, told apart by type. Codes outside 1 to 3 are
// dropped, and a false from ShowVideoAnswer ends the handling before any reward changes.
void BoxPlaneList::VedioCallBack(int code, const std::string& type) {
    if (code < 1 || code > 3 || !ShowVideoAnswer(code)) return;
    if (CAdsManager::SamePlacement(type, "DoubleGold")) {
        // Coin_IsAD marks a chest already doubled, so a repeated answer cannot double it again.
        if (!_chestData || Coin_IsAD) return;
        // The product is formed in long double, so doubling a large amount cannot overflow int64_t
        // before SaturatedGold converts it. A chest of 1500 becomes 3000 here, and Coin_Sure later
        // pays the 3000.
        _chestData->reward_number = SaturatedGold(2.0L * _chestData->reward_number);
        SetSprite(Coin_BaseImage_Obj, Coin_Baseimage_2);
        is_DoubleCoin = true;
        const std::string text = Short(_chestData->reward_number);
        Coin_Length = static_cast<int>(text.size());
        MusicManager::PlaySound(kDoubledSound);
        StartRoll(text);
        SetText(CoinNumber, text);
        SetShown(Coin_Sure_Button, false);
        SetShown(Coin_Double_Button, false);
        SetShown(Coin_SureAD_Button, true);
        Coin_IsAD = true;
    } else if (CAdsManager::SamePlacement(type, "OpenDiamond")) {
        if (!_chestData) return;
        MusicManager::PlaySound(kDiamondSound);
        // The amount was already in the chest; the video only reveals it in place of the range and
        // enables the collect button.
        SetText(DiamondNumber, Short(_chestData->reward_number));
        SetShown(Diamond_Discarded_Button, false);
        SetShown(Diamond_OpenAD_Button, false);
        SetShown(Diamond_Sure_Button, true);
        Diamond_IsAD = true;
    } else if (CAdsManager::SamePlacement(type, "DoubleOfflineRevenue")) {
        // The same guard for offline earnings: one doubling per offer, until InitOfflineRevenue or
        // CloseOfflinePop clears the flag.
        if (Offline_isAD) return;
        Offline_isAD = true;
        Offline_Number = SaturatedGold(2.0L * Offline_Number);
        if (auto* text = engine::componentOf<engine::Text>(Offline_revenue))
            text->color = {0.92f, 0.27f, 0.38f, 1};
        SetShown(Offline_AD, false);
        SetShown(Offline_Wait_AD, false);
        SetShown(Offline_Sure, true);
        // Points the roll at Offline_revenue; it has to be set before StartRoll, whose callbacks
        // read the flag when they run.
        is_DoubleCoin = false;
        const std::string text = Short(Offline_Number);
        Coin_Length = static_cast<int>(text.size());
        MusicManager::PlaySound(kDoubledSound);
        StartRoll(text);
    }
}

// Shows random digits until RollEnd puts the real amount in place. Stopping first keeps a second
// roll from running alongside an earlier one. Callers set Coin_Length and is_DoubleCoin
// beforehand.
void BoxPlaneList::StartRoll(const std::string& finalText) {
    StopRoll();
    invokeRepeating("Roll", 0, kRollPeriod, [this] {
        // The length comes from the formatted text and is capped at six: a text of 4 characters
        // rolls 4 digits, one of 8 rolls 6.
        Coin_Length = std::min(Coin_Length, kMostRolledDigits);
        std::string digits;
        for (int i = 0; i < Coin_Length; ++i)
            digits.push_back(static_cast<char>('0' + engine().random().rangeInt(0, 10)));
        ShowRolledText(digits);
    });
    invoke("RollEnd", kRollLength, [this, finalText] {
        MusicManager::PlaySound(kDoublingDoneSound);
        // The offline amount is read when the timer fires, not when the roll starts, so the roll
        // must be stopped before Offline_Number is cleared.
        ShowRolledText(is_DoubleCoin ? finalText : Short(Offline_Number));
        StopRoll();
    });
}

// The "G" prefix is added here, so callers pass the offline amount without it.
void BoxPlaneList::ShowRolledText(const std::string& digits) {
    if (is_DoubleCoin)
        SetText(CoinNumber, digits);
    else
        SetText(Offline_revenue, "G" + digits);
}

void BoxPlaneList::StopRoll() {
    cancelInvoke("Roll");
    cancelInvoke("RollEnd");
}

// Gold chest

void BoxPlaneList::InitCoin() {
    // Clearing the flag lets this chest be doubled, even if the pop-up showed a doubled one
    // before.
    Coin_IsAD = false;
    SetText(CoinNumber, Short(_chestData->reward_number));
    SetShown(Coin_Sure_Button, true);
    SetShown(Coin_Double_Button, true);
    SetShown(Coin_SureAD_Button, false);
    SetSprite(Coin_BaseImage_Obj, Coin_Baseimage_1);
}

void BoxPlaneList::Coin_Dobule() {
    AskVideo("DoubleGold");
}

// Collects the plain or the doubled amount, whichever the pop-up's copy holds. The button to
// animate is chosen before Coin_IsAD is cleared, and the pop-up closes even when nothing was paid.
void BoxPlaneList::Coin_Sure() {
    MusicManager::PlaySound(kGoldSound);
    Press(Coin_IsAD ? Coin_SureAD_Button : Coin_Sure_Button);
    StopRoll();
    // Gone from the saved queue before it pays; a chest that has already left pays nothing.
    const int64_t amount = _chestData ? _chestData->reward_number : 0;
    if (RemoveChest() && PlayerDataManager::_instance) PlayerDataManager::_instance->ChangeGold(amount);
    Coin_IsAD = false;
    ClosePopup();
}

// Closing after the video still collects, because the doubled amount exists only in this pop-up's
// copy. Before the video the chest simply stays queued.
void BoxPlaneList::Coin_Close() {
    MusicManager::PlaySound(kClickSound);
    StopRoll();
    if (Coin_IsAD)
        Coin_Sure();
    else
        ClosePopup();
}

// Diamond chest

void BoxPlaneList::InitDiamond() {
    Diamond_IsAD = false;
    const ChestDataStruct* row =
        ReadChestData::_instance ? ReadChestData::_instance->GetDataByID(_chestData->chest_ID) : nullptr;
    // Until the video is watched only the table's range is shown; a chest without a table row gets
    // an empty text.
    SetText(DiamondNumber, row ? Short(row->Number[0]) + "~" + Short(row->Number[1]) : "");
    SetShown(Diamond_Discarded_Button, true);
    SetShown(Diamond_OpenAD_Button, true);
    SetShown(Diamond_Sure_Button, false);
}

void BoxPlaneList::DiamondOpenADButton() {
    AskVideo("OpenDiamond");
}

void BoxPlaneList::DiamondSureButton() {
    // Diamonds are paid only after the video.
    if (!Diamond_IsAD) return;
    Press(Diamond_Sure_Button);
    MusicManager::PlaySound(kClickSound);
    const int64_t amount = _chestData ? _chestData->reward_number : 0;
    // ChangeDiamond is given an int, so the 64-bit amount is clamped to int's range instead of
    // wrapping in the cast.
    if (RemoveChest() && PlayerDataManager::_instance)
        PlayerDataManager::_instance->ChangeDiamond(static_cast<int>(
            std::clamp<int64_t>(amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    Diamond_IsAD = false;
    ClosePopup();
}

// Gives the chest up: it leaves the queue and nothing is paid, so the result of RemoveChest is not
// needed.
void BoxPlaneList::DiamondDiscardedButton() {
    MusicManager::PlaySound(kClickSound);
    Press(Diamond_Discarded_Button);
    RemoveChest();
    ClosePopup();
}

// As with gold, closing after the video collects the diamonds, and closing before it keeps the
// chest.
void BoxPlaneList::DiamondCloseButton() {
    MusicManager::PlaySound(kClickSound);
    if (Diamond_IsAD)
        DiamondSureButton();
    else
        ClosePopup();
}

// Double and triple gold, atlas entry

void BoxPlaneList::DobuleSureButton() {
    CloseWithClick();
}

void BoxPlaneList::TripleSureButton() {
    CloseWithClick();
}

// Type 2 takes its picture and name from the id itself, while type 3 first looks up the airship's
// Key by id. Other types get only the "new" caption.
void BoxPlaneList::InitAtlas() {
    const int id = _chestData->reward_id;
    if (_chestData->reward_type == 2) {
        SetSprite(AtlasImage, "TreasureBox_UI/Ice/" + std::to_string(id));
        SetText(Atlas_Type_Name, Caption("pop_planet"));
        SetText(Atlas_Name, Caption("name_" + std::to_string(id), "Planent"));
    } else if (_chestData->reward_type == 3) {
        const auto* row =
            ReadAirshipData::_instance ? ReadAirshipData::_instance->SelectAirshipDataWithID(id) : nullptr;
        const std::string key = row ? row->Key : "";
        SetSprite(AtlasImage, "TreasureBox_UI/Airship/" + key);
        SetText(Atlas_Type_Name, Caption("pop_airship"));
        SetText(Atlas_Name, Caption("name_" + key, "Airship"));
    }
    SetText(NewAtlas, Caption("Pop_atlas_new"));
}

// The entry is only an announcement, so confirming it removes the chest without any payout; a mask
// tap takes the same path.
void BoxPlaneList::AtlasSureButton() {
    MusicManager::PlaySound(kClickSound);
    RemoveChest();
    ClosePopup();
}

// Countdown

float BoxPlaneList::RemainingSeconds() const {
    return _chestData ? UIManagerData::ToSeconds(_chestData->RemainingTime()) : 0.0f;
}

// Any earlier routine is stopped first, so showing another chest on this pop-up does not leave two
// countdowns writing the same widgets.
void BoxPlaneList::StartCountdown() {
    StopCountdown();
    countdown_ = startRoutine(Countdown());
}

void BoxPlaneList::StopCountdown() {
    if (countdown_) stopRoutine(*countdown_);
    countdown_.reset();
}

engine::Routine BoxPlaneList::Countdown() {
    while (CountdownPass()) co_await engine::WaitSeconds{0.2};
    // Forgets the finished routine, so a later StopCountdown has nothing to stop.
    countdown_.reset();
}

// Runs one step for the chest type on show and keeps the loop going by returning true. Types
// without a timer, and a missing chest, also return true and change nothing.
bool BoxPlaneList::CountdownPass() {
    if (!_chestData) return true;
    const float r = RemainingSeconds();
    switch (_chestData->chest_type) {
        case ChestType::DoubleGold:
        case ChestType::TripleGold: {
            const engine::ObjectHandle& text =
                _chestData->chest_type == ChestType::DoubleGold ? DobuleRemainingTime : TripleRemainingTime;
            if (r > 0) {
                SetText(text, UIManagerData::ToDate(r, 0));
                return true;
            }
            SetText(text, "00:00:00");
            // This code runs inside the countdown routine. Dropping the id first keeps ClosePopup,
            // through StopCountdown, from stopping the routine that is executing it.
            countdown_.reset();
            RemoveChest();
            ClosePopup();
            return false;
        }
        case ChestType::AirshipCards:
        case ChestType::SkillCards:
        case ChestType::CounselorCards:
            return CarCountdownPass(r);
        case ChestType::Upgrade:
            return MissileCountdownPass(r);
        default:
            return true;
    }
}

// Offline earnings

void BoxPlaneList::InitOfflineRevenue(int64_t amount) {
    // With no chest, MaskTap and RemoveChest do nothing, and a gold or diamond video answer is
    // ignored.
    _chestData.reset();
    const std::pair<const engine::ObjectHandle*, const char*> captions[] = {
        {&PlyaerName, "pop_tyrrak_name"},
        {&describe, "pop_tyrrak_describe"},
        {&RequestAdv, "pop_tyrrak_double_UP"},
        {&WaiteAdv, "pop_tyrrak_loading"},
        {&DoubleRequestAdv, "pop_tyrrak_double_UP"},
        {&DoubleWaiteAdv, "pop_tyrrak_watching"},
    };
    for (const auto& [widget, id] : captions) SetText(*widget, Caption(id));
    Offline_Number = amount;
    SetText(Offline_revenue, "G" + Short(amount));
    Offline_isAD = false;
    SetShown(Offline_AD, true);
    SetShown(Offline_Wait_AD, false);
    SetShown(Offline_Sure, false);
}

void BoxPlaneList::OfflineLookAD() {
    AskVideo("DoubleOfflineRevenue");
}

void BoxPlaneList::CloseOfflinePop() {
    MusicManager::PlaySound(kGoldSound);
    // Must come before Offline_Number is cleared, or a pending RollEnd would show zero.
    StopRoll();
    auto* window = MainWindow_UI::_MainWindow_UI;
    window->is_OpenOtherWindow = false;
    PlayerDataManager::_instance->ChangeGold(Offline_Number);
    // Cleared after paying, so a repeated collect would add 0.
    Offline_Number = 0;
    Offline_isAD = false;
    PlayState(window->Canvas_An, "CloseWindow", 1);
    HideNow();
}
