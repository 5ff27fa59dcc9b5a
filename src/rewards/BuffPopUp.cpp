/*
 * Runs the boost offers from press to expiry. A press on an offer asks for a video; a watched one
 * stores the buff, re-reads its saved end time into the slot's targetTime and starts a fresh
 * countdown routine. The same two steps, read then start, run for each slot at start-up. A
 * countdown refreshes its time text, has SetData match the button's sprites to is_havaBuff, and
 * deletes the stored buff at the end. End times and routine ids are kept per slot, while
 * is_havaBuff is shared by all three.
 */
#include "rewards/BuffPopUp.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "data/ReadTextConfig.h"
#include "engine/core/Engine.h"
#include "platform/CAdsManager.h"
#include "platform/SDKFuc.h"
#include "rewards/RewardVideo.h"
#include "state/EventDataManage.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

BuffPopUp* BuffPopUp::_instance = nullptr;

// Rows are matched to kBoosts by index, so both tables must keep the same order: row 1 holds the
// fields for QuickFilling, buff 3002.
const std::array<BuffPopUp::Slot, 3> BuffPopUp::kSlots{{
    {&BuffPopUp::bt_buff_1, &BuffPopUp::name_buff_1, &BuffPopUp::describe_1, &BuffPopUp::time_1,
     &BuffPopUp::targetTime_1},
    {&BuffPopUp::bt_buff_2, &BuffPopUp::name_buff_2, &BuffPopUp::describe_2, &BuffPopUp::time_2,
     &BuffPopUp::targetTime_2},
    {&BuffPopUp::bt_buff_3, &BuffPopUp::name_buff_3, &BuffPopUp::describe_3, &BuffPopUp::time_3,
     &BuffPopUp::targetTime_3},
}};

namespace {

constexpr const char* kOpenSound = "音乐音效/音效/按钮-1";
constexpr const char* kClickSound = "音乐音效/音效/按钮-2";

MainWindow_UI* Window() {
    return MainWindow_UI::_MainWindow_UI;
}

}  // namespace

BuffPopUp::~BuffPopUp() {
    // Cleared only while it still points here, so a panel registered later in its place stays
    // reachable.
    if (_instance == this) _instance = nullptr;
}

void BuffPopUp::created() {
    _instance = this;
}

void BuffPopUp::started() {
    OnClick(scene_button, [this] { onOpenLayer(); });
    OnClick(bt_close, [this] { onClose(); });
    OnClick(mask, [this] { onClose(); });
    OnClick(bt_buff_1, [this] { onBuffButton_1(); });
    OnClick(bt_buff_2, [this] { onBuffButton_2(); });
    OnClick(bt_buff_3, [this] { onBuffButton_3(); });
    is_havaBuff = false;
    for (size_t slot = 0; slot < kSlots.size(); ++slot) {
        // The countdown takes its end from targetTime, so this has to be filled before the routine
        // starts.
        this->*kSlots[slot].targetTime = SavedEnd(slot);
        StartCountdown(slot);
    }
    // Texts last: a text the table lacks throws, and the countdowns must run regardless.
    if (const ReadTextConfig* texts = ReadTextConfig::_instance) {
        SetText(main_name, texts->GetText("UI", "accelerate_mainname"));
        for (size_t slot = 0; slot < kSlots.size(); ++slot) {
            const std::string number = std::to_string(slot + 1);
            SetText(this->*kSlots[slot].name, texts->GetText("UI", "accelerate_name" + number));
            SetText(this->*kSlots[slot].describe, texts->GetText("UI", "accelerate_describe" + number));
        }
    }
}

void BuffPopUp::update(float deltaTime) {
    if (!is_havaBuff) return;
    // Scaling by deltaTime makes the speed independent of the frame rate: -30 degrees a second is
    // a full turn in 12 seconds.
    if (engine::GameObject* ring = scene_terup.get())
        ring->transform().setLocalRotation(
            glm::angleAxis(glm::radians(kRingTurn * deltaTime), glm::vec3(0, 0, 1)) *
            ring->transform().localRotation());
}

void BuffPopUp::onOpenLayer() {
    if (SDKFuc::instance) SDKFuc::instance->LogEvent("ClickAcceleration", {{"ClickTime", "1"}});
    engine().prefs().setInt("BuffAnimtion01", 1);
    if (Window()) Window()->BuffTipAn();
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(scene_button.get());
    SetShown(pop_layer, true);
    if (Window()) PlayState(Window()->Canvas_An, "OpenWindow", 1);
    SetShown(mask, true);
    SetInteractable(mask, true);
    MusicManager::PlaySound(kOpenSound);
}

void BuffPopUp::onClose() {
    if (Window()) PlayState(Window()->Canvas_An, "CloseWindow", 1);
    // This method plays the closing state and hides nothing itself. The backdrop stops taking
    // presses at once, so it cannot start a second close; onOpenLayer turns it on again.
    SetInteractable(mask, false);
    MusicManager::PlaySound(kClickSound);
}

void BuffPopUp::AskVideo(size_t slot) {
    AskRewardVideo(*this, std::string(kBoosts[slot].placement),
                   [this](int code, const std::string& type) { VedioCallBack(code, type); });
}

void BuffPopUp::VedioCallBack(int code, const std::string& type) {
    if (!ShowVideoAnswer(code)) return;
    const auto boost = std::ranges::find_if(
        kBoosts, [&](const Boost& offer) { return CAdsManager::SamePlacement(offer.placement, type); });
    if (boost == kBoosts.end()) return;
    const auto slot = static_cast<size_t>(boost - kBoosts.begin());
    // The old routine keeps its own copy of the previous end time. Left running, it would delete
    // the lengthened buff at that earlier moment.
    StopCountdown(slot);
    is_havaBuff = true;
    if (EventDataManage::_instance) EventDataManage::_instance->AddEventBuff(boost->buffId);
    this->*kSlots[slot].targetTime = SavedEnd(slot);
    StartCountdown(slot);
    SetData();
    onClose();
    MusicManager::PlaySound(kClickSound);
}

void BuffPopUp::SetData() {
    SetSprite(scene_terup, is_havaBuff ? sp_scene_terup_1 : sp_scene_terup);
    SetSprite(icon, is_havaBuff ? sp_icon_1 : sp_icon);
}

engine::DateTime BuffPopUp::SavedEnd(size_t slot) const {
    const EventSaveData* buff =
        EventDataManage::_instance ? EventDataManage::_instance->GetBuffData(kBoosts[slot].buffId) : nullptr;
    // No manager, no stored buff and an unreadable date all give the default DateTime, which the
    // countdown treats as already over.
    return buff ? engine::DateTime::parse(buff->target_time).value_or(engine::DateTime{})
                : engine::DateTime{};
}

void BuffPopUp::StopCountdown(size_t slot) {
    if (countdowns_[slot]) stopRoutine(*countdowns_[slot]);
    countdowns_[slot].reset();
}

void BuffPopUp::StartCountdown(size_t slot) {
    // Replaces the stored id without stopping its routine, so a countdown still running must go
    // through StopCountdown first.
    countdowns_[slot] = startRoutine(slot == 0 ? DownTime_1() : slot == 1 ? DownTime_2() : DownTime_3());
}

engine::Routine BuffPopUp::DownTime(size_t slot) {
    const engine::DateTime end = this->*kSlots[slot].targetTime;
    const engine::ObjectHandle& text = this->*kSlots[slot].time;
    for (;;) {
        // One flag serves three countdowns, so the end of one slot clears it for the others too. A
        // countdown still running sets it again on its next pass, about a second later.
        is_havaBuff = true;
        const double remaining = end.secondsSince(engine().clock().localNow());
        SetText(text, UIManagerData::ToDate(static_cast<float>(remaining), 0));
        // The whole span counts, not its hours, minutes and seconds: a boost with whole days left runs on.
        if (remaining >= 1) {
            SetData();
            // With 1.5 seconds left the loop waits once more; the next pass finds about 0.5, which
            // is below 1, and ends the boost.
            co_await engine::WaitSeconds{1};
            continue;
        }
        SetText(text, "00:00:00");
        is_havaBuff = false;
        if (EventDataManage::_instance) EventDataManage::_instance->DeleBuffData(kBoosts[slot].buffId);
        SetData();
        co_return;
    }
}
