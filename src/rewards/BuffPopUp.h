#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

// The boost panel of the main screen: three timed event buffs, each started by a rewarded video, counted
// down once a second on their slots and removed when their time is up. The countdowns are restored from
// the saved buffs when the panel starts, so running boosts survive a restart.
class BuffPopUp : public engine::Component {
public:
    static BuffPopUp* _instance;

    // One offer: its video placement and the event buff it starts.
    struct Boost {
        std::string_view placement;
        int buffId;
    };
    static constexpr std::array<Boost, 3> kBoosts{
        {{"FastAttack", 3003}, {"QuickFilling", 3002}, {"SuperPower", 3001}}};
    // Degrees per second the ring of the main-screen button turns while a boost runs.
    static constexpr float kRingTurn = -30.0f;

    engine::ObjectHandle scene_button;  // Button: the boost button of the main screen; opens the panel
    engine::ObjectHandle scene_terup;   // Image: the ring on that button
    engine::ObjectHandle icon;          // Image: the button's icon
    std::string sp_scene_terup, sp_scene_terup_1;          // the ring without / with a running boost
    std::string sp_icon, sp_icon_1;                        // the icon without / with a running boost
    bool is_havaBuff = false;                              // some boost runs
    engine::ObjectHandle pop_layer;                        // the panel
    engine::ObjectHandle mask;                             // Button: the backdrop; a press closes the panel
    engine::ObjectHandle bt_close;                         // Button
    engine::ObjectHandle main_name;                        // Text: the panel's title
    engine::ObjectHandle bt_buff_1, bt_buff_2, bt_buff_3;  // Buttons: the offers
    engine::ObjectHandle name_buff_1, name_buff_2, name_buff_3;  // Texts
    engine::ObjectHandle describe_1, describe_2, describe_3;     // Texts
    engine::ObjectHandle time_1, time_2, time_3;                 // Texts: "HH:MM:SS" left
    engine::DateTime targetTime_1, targetTime_2, targetTime_3;   // local end times

    ~BuffPopUp() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    void onOpenLayer();
    void onClose();
    void onBuffButton_1() { AskVideo(0); }
    void onBuffButton_2() { AskVideo(1); }
    void onBuffButton_3() { AskVideo(2); }
    // The video's answer: 1 watched starts or lengthens the boost of the placement's slot, 2 shows the
    // failure notice, 3 hides the wait overlay.
    void VedioCallBack(int code, const std::string& type);
    void SetData();
    engine::Routine DownTime_1() { return DownTime(0); }
    engine::Routine DownTime_2() { return DownTime(1); }
    engine::Routine DownTime_3() { return DownTime(2); }

    // The slot's buttons, texts and end time, by slot 0 to 2.
    struct Slot {
        engine::ObjectHandle BuffPopUp::*button;
        engine::ObjectHandle BuffPopUp::*name;
        engine::ObjectHandle BuffPopUp::*describe;
        engine::ObjectHandle BuffPopUp::*time;
        engine::DateTime BuffPopUp::*targetTime;
    };
    static const std::array<Slot, 3> kSlots;

private:
    void AskVideo(size_t slot);
    // A slot's countdown: a pass now and then one a second until its end time; at the end it removes the
    // slot's buff.
    engine::Routine DownTime(size_t slot);
    void StartCountdown(size_t slot);
    void StopCountdown(size_t slot);
    // The slot's saved end time; the zero date when its buff is not stored.
    engine::DateTime SavedEnd(size_t slot) const;

    std::array<std::optional<engine::RoutineId>, 3> countdowns_;  // the slots' running countdowns
};
