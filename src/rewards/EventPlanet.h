#pragma once

#include <optional>
#include <string>

#include "data/ReadEventActionData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "rewards/EventStrut.h"

// The random-event detail window: it slides in over the events list, shows one event's offer with its
// button and reward picture and its time left, and settles the event by the button's currency change or
// a watched video; 1 s after a settlement or the end of its time it goes back to the list, or closes the
// list when no event is left.
class EventPlanet : public engine::Component {
public:
    static EventPlanet* _instance;
    static constexpr double kCloseDelay = 1.0;

    EventStrut data;
    std::optional<EventActionDataStruct> dataStruct;  // the event's row
    engine::ObjectHandle EventIcon;                   // Image
    engine::ObjectHandle Name, Explain;               // Texts
    engine::ObjectHandle Remainingtime;               // Text
    engine::ObjectHandle fillamount;                  // Image: the time bar
    // The currency button (Button, Image): child 0 its caption (Text); child 1 holds the currency icon
    // (its child 0, Image) and the amount (its child 1, Text).
    engine::ObjectHandle ReceiveButton_1;
    engine::ObjectHandle ReceiveButton_2;   // the free button
    engine::ObjectHandle ReceiveButton_AD;  // the video button
    std::string Enough, Unenough;           // the currency button affordable / not
    std::string GoldSprite, DiamondSprite;
    engine::ObjectHandle diamond;  // parent of the flying-coin images
    engine::ObjectHandle UpImage;  // Image: upgrade or unlock badge of a missile or skill reward
    std::string UpSprite, UnLockSprite;
    engine::ObjectHandle RewardImage;      // Image: the missile or skill picture
    engine::ObjectHandle BaseImage_type1;  // Image: its frame
    std::string blueSprite, yellowSprite;
    engine::ObjectHandle BaseImage_type2;  // Image: the picture of a ship or buff reward
    std::string skillSprite_1, skillSprite_2, skillSprite_3, skillSprite_4, skillSprite_5, skillSprite_6,
        skillSprite_7;
    std::string RewardTips_SHOW_WAR_SHIP, RewardTips_SHOW_GROUP_SHIP, RewardTips_SHOW_TRANSPORT,
        RewardTips_SHOW_RESCUE_MODULE, RewardTips_ADD_BUFF_1, RewardTips_ADD_BUFF_2, RewardTips_ADD_BUFF_3;
    engine::ObjectHandle SureButton, DiscardButton, BackButton;
    bool is_over = false;  // the event's time ran out while shown

    ~EventPlanet() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    void SetData(const EventStrut& m_data);
    void InitEventPlane();
    // For an event whose button spends gold or diamonds: the button takes presses only while the wallet
    // holds the amount, and looks so.
    void CheckGoldOrDiamond();
    // The offer's button: a video for a video event, else the button's currency change; then settled.
    void Getreward();
    void VedioCallBack(int code, const std::string& type);
    void LookADCallBack();
    void BackEventPlane();
    void Over();
    engine::Routine Close();

private:
    // The receive button the event's type shows.
    const engine::ObjectHandle& OfferButton() const;
    // The spending offer the wallet cannot pay.
    bool Unaffordable() const;
    void ShowRewardPicture();
    void RefreshRewardBadge();
    void CoinFlight();
    void Settle();

    bool offerOpen_ = false;            // shown and neither settled nor over
    std::optional<int> askedVideoFor_;  // the event a video is asked for
};
