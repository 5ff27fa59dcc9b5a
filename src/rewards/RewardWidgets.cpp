/*
 * Assembles the boost panel and the random-events interface in code, storing the handles of the
 * created objects in the BuffPopUp, EventControlUI and EventPlanet components. Each public builder
 * puts its component on a holder object first, then creates widgets parent before child and fills
 * the component's fields as it goes. BuildEventWindows has BuildEventDetail fill the detail window
 * and connects the ends of the list animations to EventControlUI. Pop-up layers, templates and
 * position markers end up hidden.
 */
#include "rewards/RewardWidgets.h"

#include "engine/animation/Animator.h"
#include "rewards/BuffPopUp.h"
#include "rewards/EventControlUI.h"
#include "rewards/EventPlanet.h"
#include "ui/Widgets.h"

namespace {

// The lengths of the events interface's animations whose ends the code waits for.
constexpr double kListAnimation = 0.3;
constexpr double kToastAnimation = 0.3;
// The slide positions: the list pushed aside to the left, the detail window waiting on the right.
constexpr float kSlideWidth = 1080;

// Makes an object whose local position serves as a slide endpoint. It shares its parent with the
// window that slides, so its coordinates compare directly with the window's own.
engine::GameObject& Marker(engine::Engine& engine, const char* name, engine::GameObject& parent, float x) {
    engine::GameObject& marker = Hidden(Widget(engine, name, parent));
    marker.transform().setLocalPosition({x, 0, 0});
    return marker;
}

// Puts EventPlanet on the window itself, so the window's handle also leads to the component.
// Sprite fields receive resource paths here, not loaded images.
void BuildEventDetail(engine::Engine& engine, engine::GameObject& window) {
    auto& detail = window.addComponent<EventPlanet>();
    detail.EventIcon = ImageWidget(engine, "EventIcon", window).handle();
    detail.Name = TextWidget(engine, "Name", window).handle();
    detail.Explain = TextWidget(engine, "Explain", window).handle();
    detail.Remainingtime = TextWidget(engine, "Remainingtime", window).handle();
    detail.fillamount = ImageWidget(engine, "fillamount", window).handle();
    engine::GameObject& pictures = Widget(engine, "Reward", window);
    // The reward and upgrade pictures are children of the first frame and follow it, while the
    // second frame is its sibling and can be switched separately.
    engine::GameObject& frame = ImageWidget(engine, "BaseImage_type1", pictures);
    detail.BaseImage_type1 = frame.handle();
    detail.RewardImage = ImageWidget(engine, "RewardImage", frame).handle();
    detail.UpImage = ImageWidget(engine, "UpImage", frame).handle();
    detail.BaseImage_type2 = ImageWidget(engine, "BaseImage_type2", pictures).handle();

    engine::GameObject& currencyButton = ButtonWidget(engine, "ReceiveButton_1", window);
    TextWidget(engine, "Caption", currencyButton);
    engine::GameObject& currency = Widget(engine, "Currency", currencyButton);
    ImageWidget(engine, "Icon", currency);
    TextWidget(engine, "Amount", currency);
    detail.ReceiveButton_1 = currencyButton.handle();
    detail.ReceiveButton_2 = ButtonWidget(engine, "ReceiveButton_2", window).handle();
    detail.ReceiveButton_AD = ButtonWidget(engine, "ReceiveButton_AD", window).handle();
    engine::GameObject& coins = Widget(engine, "diamond", window);
    // The three coins share one name and only their parent's handle is kept, so they can be told
    // apart by child order alone.
    for (int i = 0; i < 3; ++i) ImageWidget(engine, "coin", coins);
    detail.diamond = coins.handle();
    detail.SureButton = ButtonWidget(engine, "SureButton", window).handle();
    detail.DiscardButton = ButtonWidget(engine, "DiscardButton", window).handle();
    detail.BackButton = ButtonWidget(engine, "BackButton", window).handle();

    const std::string art = "TreasureBox_UI/Event/";
    detail.Enough = art + "enough";
    detail.Unenough = art + "unenough";
    detail.GoldSprite = art + "gold";
    detail.DiamondSprite = art + "diamond";
    detail.UpSprite = art + "up";
    detail.UnLockSprite = art + "unlock";
    detail.blueSprite = art + "blue";
    detail.yellowSprite = art + "yellow";
    std::string* skills[] = {&detail.skillSprite_1, &detail.skillSprite_2, &detail.skillSprite_3,
                             &detail.skillSprite_4, &detail.skillSprite_5, &detail.skillSprite_6,
                             &detail.skillSprite_7};
    // The number comes from the pointer distance to skillSprite_1, so the seven strings must be
    // declared next to each other and in order. skillSprite_3 then lies 2 strings on, and 2 + 1
    // gives "skill_3".
    for (std::string* skill : skills) *skill = art + "skill_" + std::to_string(skill - *skills + 1);
    detail.RewardTips_SHOW_WAR_SHIP = art + "warship";
    detail.RewardTips_SHOW_GROUP_SHIP = art + "groupship";
    detail.RewardTips_SHOW_TRANSPORT = art + "transport";
    detail.RewardTips_SHOW_RESCUE_MODULE = art + "rescue";
    detail.RewardTips_ADD_BUFF_1 = art + "buff_1";
    detail.RewardTips_ADD_BUFF_2 = art + "buff_2";
    detail.RewardTips_ADD_BUFF_3 = art + "buff_3";
}

}  // namespace

// The component's holder and the scene button sit under `canvas`, apart from the layer under
// `popups`, so hiding the layer leaves both of them active.
void BuildBuffPopUp(engine::Engine& engine, engine::GameObject& canvas, engine::GameObject& popups) {
    engine::GameObject& holder = Widget(engine, "BuffPopUp", canvas);
    auto& panel = holder.addComponent<BuffPopUp>();
    engine::GameObject& button = ButtonWidget(engine, "bt_buff", canvas);
    panel.scene_button = button.handle();
    panel.scene_terup = ImageWidget(engine, "scene_terup", button).handle();
    panel.icon = ImageWidget(engine, "icon", button).handle();
    panel.sp_scene_terup = "TreasureBox_UI/Buff/terup";
    panel.sp_scene_terup_1 = "TreasureBox_UI/Buff/terup_1";
    panel.sp_icon = "TreasureBox_UI/Buff/icon";
    panel.sp_icon_1 = "TreasureBox_UI/Buff/icon_1";

    engine::GameObject& layer = Hidden(Widget(engine, "BuffPopLayer", popups));
    panel.pop_layer = layer.handle();
    panel.mask = ButtonWidget(engine, "mask", layer).handle();
    panel.main_name = TextWidget(engine, "main_name", layer).handle();
    // The loop must bind by reference: the slot's number is its address minus the start of kSlots,
    // and a copy would have an unrelated address. The first slot gives 0 + 1, hence "bt_buff_1",
    // "name_buff_1" and so on.
    for (const BuffPopUp::Slot& slot : BuffPopUp::kSlots) {
        const std::string number = std::to_string(&slot - BuffPopUp::kSlots.data() + 1);
        engine::GameObject& offer = ButtonWidget(engine, ("bt_buff_" + number).c_str(), layer);
        // Each slot holds pointers to members of BuffPopUp, so `panel.*slot.button` selects the
        // field that belongs to this slot. A slot added to kSlots gets its widgets here without
        // another line.
        panel.*slot.button = offer.handle();
        panel.*slot.name = TextWidget(engine, ("name_buff_" + number).c_str(), offer).handle();
        panel.*slot.describe = TextWidget(engine, ("describe_" + number).c_str(), offer).handle();
        panel.*slot.time = TextWidget(engine, ("time_" + number).c_str(), offer).handle();
    }
    panel.bt_close = ButtonWidget(engine, "bt_close", layer).handle();
}

// The order matters where a parent is needed: the panel comes before its list, markers and detail
// window, and the window is filled before it is hidden.
void BuildEventWindows(engine::Engine& engine, engine::GameObject& canvas) {
    engine::GameObject& holder = Widget(engine, "EventControlUI", canvas);
    auto& animator = holder.addComponent<engine::Animator>();
    // The event button's animation gets a length too, but only opening and closing have an end
    // handler below.
    for (const char* state : {"Event_Open", "Event_Close", "Event_Button"})
        animator.setStateLength(state, kListAnimation);
    // The handlers look up the current EventControlUI when the animation ends and capture nothing,
    // so an end that arrives without an instance does nothing.
    animator.onStateEnd("Event_Open", [] {
        if (EventControlUI::_instance) EventControlUI::_instance->OpenAn_end();
    });
    animator.onStateEnd("Event_Close", [] {
        if (EventControlUI::_instance) EventControlUI::_instance->CloseEventList_An();
    });
    auto& events = holder.addComponent<EventControlUI>();
    engine::GameObject& button = ButtonWidget(engine, "eventListButton", canvas);
    engine::GameObject& badge = Hidden(ImageWidget(engine, "badge", button));
    events.eventListButton = button.handle();
    // The number is a child of the hidden badge, so it appears and disappears with it.
    events.eventNumber = TextWidget(engine, "eventNumber", badge).handle();
    events.GraySprite = "TreasureBox_UI/Event/button_gray";
    events.YellowSprite = "TreasureBox_UI/Event/button_yellow";

    engine::GameObject& panel = Widget(engine, "EventList", holder);
    events.EventList = panel.handle();
    events.Mask = ButtonWidget(engine, "Mask", panel).handle();
    engine::GameObject& list = Widget(engine, "eventList", panel);
    events.eventList = list.handle();
    // The list rests at x = 0 and its end marker is at -1080. The detail window's markers further
    // down run from 1080 to 0, so both slides cover the same distance to the left.
    events.eventList_S = Marker(engine, "eventList_S", panel, 0).handle();
    events.eventList_E = Marker(engine, "eventList_E", panel, -kSlideWidth).handle();
    engine::GameObject& rows = Widget(engine, "Content", list);
    events.CloneEvent_Parent = rows.handle();
    // The row template is a child of the list and not of Content, which therefore starts empty and
    // can hold the copies alone.
    engine::GameObject& row = ButtonWidget(engine, "EventItem", list);
    // No handles are kept for the row's parts, so code that fills a copied row has to find them
    // through the hierarchy; renaming or reordering them can break it.
    ImageWidget(engine, "Icon", row);
    TextWidget(engine, "name", row);
    TextWidget(engine, "describe", row);
    ImageWidget(engine, "fillamount", row);
    events.CloneEvent_obj = Hidden(row).handle();

    engine::GameObject& window = Widget(engine, "News", panel);
    BuildEventDetail(engine, window);
    window.transform().setLocalPosition({kSlideWidth, 0, 0});
    events.News = window.handle();
    // News and eventPlane refer to the same object, so moving or hiding it through one field
    // affects the other.
    events.eventPlane = window.handle();
    events.eventPlane_S = Marker(engine, "eventPlane_S", panel, kSlideWidth).handle();
    events.eventPlane_E = Marker(engine, "eventPlane_E", panel, 0).handle();
    // The window is hidden separately from its panel, so activating the panel brings up the list
    // without the detail window.
    Hidden(window);
    Hidden(panel);

    // Toasts hang from the canvas and not from the list panel, so they can show while that panel
    // is hidden.
    engine::GameObject& tips = Widget(engine, "eventTipsParent", canvas);
    events.eventTipsParent = tips.handle();
    engine::GameObject& tip = ButtonWidget(engine, "EventTip", tips);
    ImageWidget(engine, "Icon", tip);
    auto& tipAnimator = tip.addComponent<engine::Animator>();
    for (const char* state : {"Open", "Close"}) tipAnimator.setStateLength(state, kToastAnimation);
    events.eventTips_obj = Hidden(tip).handle();
}
