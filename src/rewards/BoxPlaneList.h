#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/ReadChestManage.h"

struct DFDataStruct;

// The chest and earnings pop-ups of the main screen, one component on each; each pop-up uses its own group
// of fields. A chest pop-up pays or discards the chest it shows, doubles gold and reveals diamonds by a
// rewarded video, counts down timed chests and opens card chests; the offline pop-up pays the earnings.
class BoxPlaneList : public engine::Component {
public:
    static constexpr const char* kClickSound = "音乐音效/音效/按钮-2";

    // The chest shown, as it was when the pop-up opened; nothing on the offline pop-up.
    std::optional<ChestData> _chestData;

    // Gold chest.
    engine::ObjectHandle CoinNumber;  // Text
    engine::ObjectHandle Coin_Sure_Button, Coin_Double_Button, Coin_SureAD_Button;
    engine::ObjectHandle Coin_BaseImage_Obj;  // Image: Coin_Baseimage_1, then 2 after the video
    std::string Coin_Baseimage_1, Coin_Baseimage_2;
    bool Coin_IsAD = false;  // the video was watched

    // Diamond chest.
    engine::ObjectHandle DiamondNumber;  // Text: the table's range, then the amount
    engine::ObjectHandle Diamond_Discarded_Button, Diamond_Sure_Button, Diamond_OpenAD_Button;
    bool Diamond_IsAD = false;

    // Double and triple gold chests.
    engine::ObjectHandle DobuleRemainingTime, TripleRemainingTime;  // Text

    // Atlas entry.
    engine::ObjectHandle AtlasImage;  // Image
    engine::ObjectHandle NewAtlas, Atlas_Type_Name, Atlas_Name;

    // Offline earnings.
    engine::ObjectHandle Offline_revenue;  // Text: "G" and the amount
    engine::ObjectHandle Comfire;          // Button: collect
    engine::ObjectHandle Offline_AD, Offline_Wait_AD, Offline_Sure;
    engine::ObjectHandle PlyaerName, describe, RequestAdv, WaiteAdv, DoubleRequestAdv, DoubleWaiteAdv;
    int64_t Offline_Number = 0;
    bool Offline_isAD = false;

    // The digit roll of a doubled amount.
    int Coin_Length = 0;
    bool is_DoubleCoin = false;  // rolls CoinNumber (true) or Offline_revenue (false)

    // Card chests: open free once due, or early for one diamond per started 15 minutes.
    engine::ObjectHandle title, desc, Explain, CarNumber, CarRemainingTime, Car_UpDiamond;  // Text
    engine::ObjectHandle Car_UseDiamond_Open, Car_Free_Open;
    engine::ObjectHandle CarPlane;  // the card-opening screen (OpenBox)
    std::string typeImage;          // the chest's picture
    engine::ObjectHandle TypeImageSmall, TypeImageBig;  // Image
    int64_t Car_NowDiamond = 0;  // the price of opening now; 0 once due

    // Missile-upgrade chest.
    engine::ObjectHandle MissileName, Missile_Missile, MissileAtk, MissileRange, MissileFre, Missile_Tip;
    engine::ObjectHandle Missile_ImageSmall;
    engine::ObjectHandle MissileRemainingTime, MissileLevel, MissileUpCost;
    engine::ObjectHandle MissileNowLevel_A, MissileNowLevel_R, MissileNowLevel_F;
    engine::ObjectHandle MissileLastLevel_A, MissileLastLevel_R, MissileLastLevel_F;
    engine::ObjectHandle Missile_UpAd_Button, Missile_SureButton;
    const DFDataStruct* MissileNowData = nullptr;
    const DFDataStruct* MissileLastData = nullptr;
    int64_t MissileUpDiam = 0;
    bool MissileUped = false;

    // Button looks by affordability.
    std::string MissileInitImage, MissileImage;

    // Opens the pop-up for the chest: shows it and fills it for the chest's type.
    void Show(const ChestData& chest);
    // A tap on the mask while this pop-up is the one it holds.
    void MaskTap();
    // The rewarded-video answer of this pop-up's requests: 1 watched, 2 no video, 3 closed early.
    void VedioCallBack(int code, const std::string& type);

    void Coin_Dobule();
    void Coin_Sure();
    void Coin_Close();

    void DiamondOpenADButton();
    void DiamondSureButton();
    void DiamondDiscardedButton();
    void DiamondCloseButton();

    void DobuleSureButton();
    void TripleSureButton();
    void AtlasSureButton();

    void InitOfflineRevenue(int64_t amount);
    void OfflineLookAD();
    // Collect: pays the offered amount and closes the pop-up.
    void CloseOfflinePop();

    // The price of opening a card chest `remainingSeconds` before it is due: a diamond per started 15 minutes.
    static int64_t CardOpeningPrice(float remainingSeconds);
    void CarUseDiamondOpen();
    void CarFreeOpen();

    void MissileUpLevel();
    void MissilePlaneClose();

    // The close control of a pop-up that keeps its chest.
    void CloseWithClick();

private:
    // A text of the text table (section "UI" unless another is named); its id when the table lacks it.
    static std::string Caption(std::string_view id, std::string_view table = "UI");
    // The press animation on a control.
    static void Press(const engine::ObjectHandle& control);

    void Init();
    void InitCoin();
    void InitDiamond();
    void InitAtlas();
    void InitCar();
    void InitMissile();
    // The countdown of a timed chest, first pass at once, then every 0.2 s.
    void StartCountdown();
    void StopCountdown();
    engine::Routine Countdown();
    // One pass; false ends the countdown.
    bool CountdownPass();
    bool CarCountdownPass(float remaining);
    // The card chest is due: the free button, no price.
    void ShowCarFree();
    bool CarAffordable() const;
    bool MissileCountdownPass(float remaining);
    float RemainingSeconds() const;

    // Closing: the close animation, the countdown and rolls stopped, the mask let go.
    void ClosePopup();
    // Hidden at once, without the close animation; the mask too unless another pop-up holds it.
    void HideNow();
    // The chest leaves the queue; false when it had already left (then nothing may be paid).
    bool RemoveChest();
    void AskVideo(const char* placement);
    void StartRoll(const std::string& finalText);
    void StopRoll();
    void ShowRolledText(const std::string& digits);
    // The opened card chest's cards: granted, then dealt on the card-opening screen.
    void OpenCards(const ChestData& chest);
    void MissileUpLevelSuccess();
    void ShowMissileBars(const DFDataStruct* now, const DFDataStruct* next);
    void ApplyAffordability(const engine::ObjectHandle& button, bool affordable) const;

    std::optional<engine::RoutineId> countdown_;
};
