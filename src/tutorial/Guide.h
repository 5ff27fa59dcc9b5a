#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The first-time guidance steps. Each step runs once per installation, remembered by its own preference;
// the battle starts steps, closes them when the guided action is done, and reads the step counters.
class Guide : public engine::Component {
public:
    static Guide* _instence;
    static constexpr int kGuideShipStep = 2;
    static constexpr int kTransportStep = 1016;
    static constexpr int kLongPressTipStep = 4;

    int stepNum = 0;                    // the step last started
    int stepAirshpComming = 0;          // 2 while the hand points at the guide ship to tap
    int stepTransportComming = 0;       // transport step: 1 dialogue, 2 tap the ship, 3 and 4 the chest
    bool is_onLong = false;             // the long-press tip has been answered
    bool inPeopleTip = false;           // the first inhabitants tip is showing
    bool allBtnEnable = true;           // false while a step locks the main screen
    int galaxyGuide = 0;                // the map's guidance: 1 the map is due, 2 on the map, 3 planet tapped
    engine::ObjectHandle sp_skill_use;  // the hint to use a skill

    ~Guide() override;
    void created() override;

    // Records the step in `stepNum` and starts it, unless it ran before on this installation; nothing for
    // an old-version player.
    // `obj` is the object the step points at; `callback` hears the step's number when the guided action
    // is done.
    void StartGuideNew(int step, engine::GameObject* obj, std::function<void(int)> callback);
    // Ends the visible part of the current step and hands a finished guided action to the callback.
    void CloseGuide();
    void KillCountDown();
    // Locks the main screen's buttons for a step, and lifts the lock.
    void SetAllButtonFalse();
    void SetAllButtonTrue();
    void ShowPeopleTip2();

    // The preference that remembers a step has run.
    static std::string StepPreference(int step);

private:
    std::function<void(int)> callback_;
};
