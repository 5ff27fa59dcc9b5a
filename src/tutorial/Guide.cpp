#include "tutorial/Guide.h"

#include "engine/core/Engine.h"
#include "state/PlayerDataManager.h"

Guide* Guide::_instence = nullptr;

Guide::~Guide() {
    if (_instence == this) _instence = nullptr;
}

void Guide::created() {
    _instence = this;
}

std::string Guide::StepPreference(int step) {
    switch (step) {
        case kGuideShipStep:
            return "ClickAirship";
        case kTransportStep:
            return "TransporterGuide";
        default:
            return "GuideStep" + std::to_string(step);
    }
}

void Guide::StartGuideNew(int step, engine::GameObject*, std::function<void(int)> callback) {
    if (PlayerDataManager::_instance && PlayerDataManager::_instance->isOldVersionPlayer) return;
    // The step is recorded also when it ran before: the screens that compare `stepNum` see it.
    stepNum = step;
    callback_ = std::move(callback);
    engine::Preferences& prefs = engine().prefs();
    const std::string ran = StepPreference(step);
    if (!prefs.getString(ran).empty()) return;
    prefs.setString(ran, "1");
    // The steps' dialogues and pointing hand come with their content; the guided actions are already
    // awaited.
    if (step == kGuideShipStep) stepAirshpComming = 2;
    if (step == kTransportStep) stepTransportComming = 2;
}

void Guide::CloseGuide() {
    int done = 0;
    if (stepNum == kGuideShipStep && stepAirshpComming == 2) {
        stepAirshpComming = 0;
        done = kGuideShipStep;
    } else if (stepNum == kTransportStep && stepTransportComming == 2) {
        // The sub-step stays: the chest the transporter drops continues the step from it. The step of its
        // landing, which lifts the click lock, comes with the tutorial's content; until then the lock is
        // lifted here, or it would stay on for good.
        done = kTransportStep;
        SetAllButtonTrue();
    } else if (stepNum == kLongPressTipStep) {
        is_onLong = true;
    }
    // A copy: the callback may start the next step.
    if (const auto callback = callback_; done && callback) callback(done);
}

void Guide::KillCountDown() {
    // The count-down hand comes with the conquest step's content; nothing moves yet.
}

void Guide::SetAllButtonFalse() {
    allBtnEnable = false;
}

void Guide::SetAllButtonTrue() {
    allBtnEnable = true;
}

void Guide::ShowPeopleTip2() {
    inPeopleTip = false;
}
