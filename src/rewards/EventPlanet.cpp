/*
 * Fills the detail window with one event's offer and takes it through to its end. SetData stores
 * the event, looks up its configuration and has InitEventPlane lay out the window. From there the
 * offer ends in one of two ways: a press leads through Getreward to Settle, after a video answer
 * where the offer asks for one, or update sees the time run out and calls Over. Both clear
 * offerOpen_, which shuts out further presses and stops the countdown, and both start Close, which
 * later leaves the window.
 */
#include "rewards/EventPlanet.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "platform/CAdsManager.h"
#include "rewards/EventControlUI.h"
#include "rewards/EventTexts.h"
#include "rewards/RewardVideo.h"
#include "state/PlayerDataManager.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

EventPlanet* EventPlanet::_instance = nullptr;

namespace {

using namespace DataStruct;

constexpr const char* kClickSound = "音乐音效/音效/按钮-2";
constexpr const char* kVideoPlacement = "Event";
const glm::vec4 kAffordable{0.99f, 0.96f, 0.90f, 1.0f};
const glm::vec4 kCaptionUnaffordable{0.75f, 0.72f, 0.58f, 1.0f};
const glm::vec4 kAmountUnaffordable{0.91f, 0.27f, 0.38f, 1.0f};

// A missing parent or index gives an empty handle instead of an error, so calls can be nested to
// reach a grandchild.
engine::ObjectHandle ChildAt(const engine::ObjectHandle& object, size_t index) {
    const engine::GameObject* parent = object.get();
    return parent && index < parent->children().size() ? parent->children()[index]->handle()
                                                       : engine::ObjectHandle{};
}

void SetColor(const engine::ObjectHandle& object, const glm::vec4& color) {
    if (auto* text = engine::componentOf<engine::Text>(object)) text->color = color;
}

// The skill pictures by skill number 1 to 7.
constexpr std::array<std::string EventPlanet::*, 7> kSkillPictures{
    &EventPlanet::skillSprite_1, &EventPlanet::skillSprite_2, &EventPlanet::skillSprite_5,
    &EventPlanet::skillSprite_4, &EventPlanet::skillSprite_6, &EventPlanet::skillSprite_3,
    &EventPlanet::skillSprite_7,
};

}  // namespace

EventPlanet::~EventPlanet() {
    if (_instance == this) _instance = nullptr;
}

void EventPlanet::created() {
    _instance = this;
}

void EventPlanet::started() {
    // One handler serves all three buttons, as Getreward tells the offers apart by button_type and
    // not by the button pressed.
    for (const engine::ObjectHandle* offer : {&ReceiveButton_1, &ReceiveButton_2, &ReceiveButton_AD})
        OnClick(*offer, [this] { Getreward(); });
    OnClick(BackButton, [this] { BackEventPlane(); });
}

void EventPlanet::SetData(const EventStrut& m_data) {
    // The window keeps its own copy, because the row it came from can run out and be destroyed
    // while the window is showing.
    data = m_data;
    const auto* row = ReadEventActionData::_instance
                          ? ReadEventActionData::_instance->GetData(data._EventData.ID)
                          : nullptr;
    // An event without a configuration row clears the one of the event before. The window then
    // shows no offer button, and Getreward ignores presses.
    dataStruct = row ? std::optional(*row) : std::nullopt;
    InitEventPlane();
}

void EventPlanet::InitEventPlane() {
    SetShown(BackButton, true);
    // The window is reused for event after event, so whatever Settle, Over or CoinFlight left
    // showing is hidden before the new offer picks its button.
    for (const engine::ObjectHandle* hidden :
         {&SureButton, &DiscardButton, &diamond, &ReceiveButton_1, &ReceiveButton_2, &ReceiveButton_AD})
        SetShown(*hidden, false);
    offerOpen_ = true;
    FillEventTexts(data._EventData, EventIcon, Name, Explain);

    // ReceiveButton_1 is addressed by child order: child 0 is the caption, child 1 the currency
    // group, and within that group child 0 is the icon and child 1 the amount. Reordering these
    // children would put texts and sprites in the wrong place.
    const engine::ObjectHandle currency = ChildAt(ReceiveButton_1, 1);
    const engine::ObjectHandle caption = ChildAt(ReceiveButton_1, 0);
    const engine::ObjectHandle amount = ChildAt(currency, 1);
    const int type = dataStruct ? dataStruct->button_type : Event_Button_Type::NULL_;
    // The range has to span just the four gold and diamond types, because the two flags below
    // treat whatever is not gold as diamonds and whatever does not add as a price. ADD_DIAMOND,
    // for instance, gets DiamondSprite and a "+".
    if (type >= Event_Button_Type::ADD_GOLD && type <= Event_Button_Type::CONSUME_DIAMOND) {
        SetShown(ReceiveButton_1, true);
        const bool gold = type == Event_Button_Type::ADD_GOLD || type == Event_Button_Type::CONSUME_GOLD;
        const bool adds = type == Event_Button_Type::ADD_GOLD || type == Event_Button_Type::ADD_DIAMOND;
        SetSprite(ChildAt(currency, 0), gold ? GoldSprite : DiamondSprite);
        SetText(amount, (adds ? "+" : "-") +
                            UIManagerData::UnitConversion(static_cast<float>(dataStruct->button_number)));
    } else if (type == Event_Button_Type::LOOK_AD) {
        SetShown(ReceiveButton_AD, true);
    } else if (type == Event_Button_Type::FREE) {
        SetShown(ReceiveButton_2, true);
    }

    for (const engine::ObjectHandle* picture : {&UpImage, &BaseImage_type1, &BaseImage_type2})
        SetShown(*picture, false);
    ShowRewardPicture();

    // Back to the affordable look first: CheckGoldOrDiamond leaves offers without a price alone,
    // so a button disabled for the previous event would otherwise stay disabled for this one.
    SetInteractable(ReceiveButton_1, true);
    SetSprite(ReceiveButton_1, Enough);
    SetColor(caption, kAffordable);
    SetColor(amount, kAffordable);
    CheckGoldOrDiamond();
    is_over = false;
}

// Level rewards use RewardImage with BaseImage_type1 and the UpImage badge, the others a single
// picture in BaseImage_type2. InitEventPlane has to hide these parts beforehand, since this method
// only shows them. An action without a picture, such as a buff numbered 3004, leaves them hidden.
void EventPlanet::ShowRewardPicture() {
    if (!dataStruct) return;
    const int number = dataStruct->Action_number;
    std::string picture;
    switch (dataStruct->Action_type) {
        case Event_Action_Type::UP_MISSILE_LEVEL:
            SetSprite(RewardImage, "TreasureBox_UI/Missile/" + std::to_string(number));
            SetSprite(BaseImage_type1, blueSprite);
            break;
        case Event_Action_Type::UP_SKILL_LEVEL:
            SetSprite(BaseImage_type1, yellowSprite);
            // Numbers count from 1 and the table does not follow the sprite names: skill 3 takes
            // index 2, which is skillSprite_5. A number outside 1 to 7 leaves RewardImage as it
            // was.
            if (number >= 1 && number <= static_cast<int>(kSkillPictures.size()))
                SetSprite(RewardImage, this->*kSkillPictures[static_cast<size_t>(number - 1)]);
            break;
        case Event_Action_Type::SHOW_WAR_SHIP:
            picture = RewardTips_SHOW_WAR_SHIP;
            break;
        case Event_Action_Type::SHOW_GROUP_SHIP:
            picture = RewardTips_SHOW_GROUP_SHIP;
            break;
        case Event_Action_Type::SHOW_TRANSPORT:
            picture = RewardTips_SHOW_TRANSPORT;
            break;
        case Event_Action_Type::SHOW_RESCUE_MODULE:
            picture = RewardTips_SHOW_RESCUE_MODULE;
            break;
        case Event_Action_Type::ADD_BUFF:
            picture = number == 3001   ? RewardTips_ADD_BUFF_1
                      : number == 3002 ? RewardTips_ADD_BUFF_2
                      : number == 3003 ? RewardTips_ADD_BUFF_3
                                       : "";
            break;
        default:
            break;
    }
    const int action = dataStruct->Action_type;
    if (action == Event_Action_Type::UP_MISSILE_LEVEL || action == Event_Action_Type::UP_SKILL_LEVEL) {
        RefreshRewardBadge();
        SetShown(UpImage, true);
        SetShown(BaseImage_type1, true);
    } else if (!picture.empty()) {
        SetSprite(BaseImage_type2, picture);
        SetShown(BaseImage_type2, true);
    }
}

// The badge says whether the reward raises something already owned or unlocks it: a missile counts
// as owned when it has unlock data, a skill when its level is above 0. Other actions have no badge
// and return early.
void EventPlanet::RefreshRewardBadge() {
    if (!dataStruct) return;
    const int number = dataStruct->Action_number;
    bool owned = false;
    if (dataStruct->Action_type == Event_Action_Type::UP_MISSILE_LEVEL)
        owned = UnlockDFManager::_instance && UnlockDFManager::_instance->GetDFData(std::to_string(number));
    else if (dataStruct->Action_type == Event_Action_Type::UP_SKILL_LEVEL) {
        const SkillSaveData* skill =
            ReadSkillManage::_instance
                ? ReadSkillManage::_instance->GetSkillData(static_cast<Skill_Type>(number))
                : nullptr;
        owned = skill && skill->_level > 0;
    } else {
        return;
    }
    SetSprite(UpImage, owned ? UpSprite : UnLockSprite);
}

const engine::ObjectHandle& EventPlanet::OfferButton() const {
    const int type = dataStruct ? dataStruct->button_type : Event_Button_Type::NULL_;
    return type == Event_Button_Type::LOOK_AD ? ReceiveButton_AD
           : type == Event_Button_Type::FREE  ? ReceiveButton_2
                                              : ReceiveButton_1;
}

// Holding exactly the price is enough: with a price of 50, a balance of 50 passes and 49 does not.
// Offers without a price count as affordable, and so does everything while there is no wallet.
bool EventPlanet::Unaffordable() const {
    const PlayerDataManager* wallet = PlayerDataManager::_instance;
    if (!dataStruct || !wallet) return false;
    if (dataStruct->button_type == Event_Button_Type::CONSUME_DIAMOND)
        return wallet->Diamond < dataStruct->button_number;
    if (dataStruct->button_type == Event_Button_Type::CONSUME_GOLD)
        return wallet->GoldCoin < dataStruct->button_number;
    return false;
}

void EventPlanet::CheckGoldOrDiamond() {
    if (!dataStruct || (dataStruct->button_type != Event_Button_Type::CONSUME_GOLD &&
                        dataStruct->button_type != Event_Button_Type::CONSUME_DIAMOND))
        return;
    const bool short_ = Unaffordable();
    SetInteractable(ReceiveButton_1, !short_);
    SetSprite(ReceiveButton_1, short_ ? Unenough : Enough);
    SetColor(ChildAt(ReceiveButton_1, 0), short_ ? kCaptionUnaffordable : kAffordable);
    SetColor(ChildAt(ChildAt(ReceiveButton_1, 1), 1), short_ ? kAmountUnaffordable : kAffordable);
}

void EventPlanet::Getreward() {
    // Settle and Over both clear offerOpen_, so a second press during the closing delay cannot
    // take the offer again.
    if (!offerOpen_ || !dataStruct) return;
    // The button is disabled then; a press that reaches here anyway takes nothing.
    if (Unaffordable()) {
        engine::Log::info("event " + std::to_string(dataStruct->ID) + ": not enough to pay its offer");
        return;
    }
    const bool video = dataStruct->button_type == Event_Button_Type::LOOK_AD;
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(OfferButton().get());
    MusicManager::PlaySound(kClickSound);
    if (!video) {
        CoinFlight();
        // Comes before Settle, whose last step redraws the badge and so sees the state after this
        // call.
        data._EventData.GetButtonReward();
        Settle();
        return;
    }
    // The window may be given another event before the video answers, so the event that asked is
    // remembered by its ID.
    askedVideoFor_ = data._EventData.ID;
    AskRewardVideo(*this, kVideoPlacement,
                   [this](int code, const std::string& type) { VedioCallBack(code, type); });
}

void EventPlanet::VedioCallBack(int code, const std::string& type) {
    if (!ShowVideoAnswer(code) || !CAdsManager::SamePlacement(type, kVideoPlacement)) return;
    // Only the offer the video was asked for, while it is still open, is settled by it.
    const bool asked = askedVideoFor_ == data._EventData.ID && offerOpen_;
    // Forgotten once an answer gets this far, so a repeated one matches nothing. If event 12 asked
    // and the window now shows 15, the answer is used up without settling 15.
    askedVideoFor_.reset();
    if (asked) LookADCallBack();
}

void EventPlanet::LookADCallBack() {
    CoinFlight();
    Settle();
}

// One set of coins serves both currencies, so the sprites are changed before it is shown. Only
// offers that add gold or diamonds show it.
void EventPlanet::CoinFlight() {
    const int type = dataStruct ? dataStruct->button_type : Event_Button_Type::NULL_;
    if (type != Event_Button_Type::ADD_GOLD && type != Event_Button_Type::ADD_DIAMOND) return;
    if (const engine::GameObject* coins = diamond.get())
        for (engine::GameObject* coin : coins->children())
            SetSprite(coin->handle(), type == Event_Button_Type::ADD_GOLD ? GoldSprite : DiamondSprite);
    SetShown(diamond, true);
}

void EventPlanet::Settle() {
    offerOpen_ = false;
    for (const engine::ObjectHandle* hidden :
         {&ReceiveButton_1, &ReceiveButton_2, &ReceiveButton_AD, &BackButton})
        SetShown(*hidden, false);
    SetShown(SureButton, true);
    SetShown(DiscardButton, false);
    if (EventControlUI* list = EventControlUI::_instance) {
        // Destroys the event's rows and refreshes the pending list, on which Close decides after
        // its delay.
        list->RemoveEventObj(data._EventData.ID);
        PlayState(list->gameObject().handle(), "Event_Button", 0);
    }
    startRoutine(Close());
    RefreshRewardBadge();
}

void EventPlanet::BackEventPlane() {
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(BackButton.get());
    MusicManager::PlaySound(kClickSound);
    if (EventControlUI::_instance) EventControlUI::_instance->MoveEffect(true);
}

void EventPlanet::update(float) {
    if (is_over || !offerOpen_) return;
    const EventActionData& event = data._EventData;
    auto* bar = engine::componentOf<engine::Image>(fillamount);
    // An event without a duration has no countdown: the bar is full, the time blank, and Over is
    // never reached from here.
    if (event.duration <= 0) {
        if (bar) bar->setFillAmount(1);
        SetText(Remainingtime, " ");
        return;
    }
    const int remaining = event.GetRemainingTime();
    if (bar) bar->setFillAmount(1.0f - static_cast<float>(remaining) / static_cast<float>(event.duration));
    SetText(Remainingtime, UIManagerData::ToDate(static_cast<float>(remaining), 2));
    if (remaining > 0) return;
    // Set before Over, so that the end of the time is handled once. Until then the bar shows the
    // time used: 150 left of 600 gives 0.75.
    is_over = true;
    if (bar) bar->setFillAmount(1);
    SetText(Remainingtime, "00:00");
    Over();
}

// The counterpart of Settle for an offer that ran out, with DiscardButton in place of SureButton.
// It does not remove the event itself; the event's row does that at the end of EventList::Shrink.
void EventPlanet::Over() {
    offerOpen_ = false;
    for (const engine::ObjectHandle* hidden :
         {&ReceiveButton_1, &ReceiveButton_2, &ReceiveButton_AD, &BackButton, &SureButton})
        SetShown(*hidden, false);
    SetShown(DiscardButton, true);
    if (EventControlUI::_instance)
        PlayState(EventControlUI::_instance->gameObject().handle(), "Event_Button", 0);
    startRoutine(Close());
}

engine::Routine EventPlanet::Close() {
    co_await engine::WaitSeconds{kCloseDelay};
    // Looked up only after the wait, because the list may have gone in the meantime.
    EventControlUI* list = EventControlUI::_instance;
    if (!list) co_return;
    // With no event left there is nothing to slide back to, so the whole list closes; otherwise
    // the window gives way to the remaining rows.
    if (list->_eventActionDataList.empty())
        list->CloseEventList();
    else
        BackEventPlane();
}
