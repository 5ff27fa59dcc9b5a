/*
 * Notes for each tracked press whether it began away from the interface. While IS_Shooting is set,
 * update acts in the frame a press goes down, so holding the pointer does not clear the counters
 * again.
 */
#include "battle/DF_28Controller.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/widgets/InterfaceRaycast.h"

DF_28Controller* DF_28Controller::_instance = nullptr;

DF_28Controller::~DF_28Controller() {
    if (_instance == this) _instance = nullptr;
}

void DF_28Controller::created() {
    _instance = this;
}

void DF_28Controller::started() {
    // The kind is read once here, so a later change of _manual_DF_ID does not load another
    // template.
    DF_Rocket_Finger = engine().templates().load(RocketRes + _manual_DF_ID);
}

void DF_28Controller::update(float) {
    if (!IS_Shooting || !engine().input().pointerWentDown()) return;
    _storing_all_time = 0;
    _storing_number = 0;
    IS_storing = !IsPointerOverUIObject();
}

bool DF_28Controller::IsPointerOverUIObject() {
    // The primary pointer, a finger or the mouse: there may be no touch at all.
    engine::raycastInterface(engine(), engine().input().pointerDownPosition(), hits_);
    // Hits on other layers do not count, so an object of another layer under the pointer does not
    // block the press.
    return std::ranges::any_of(hits_,
                               [](const engine::GameObject* hit) { return hit->layer == engine::kUiLayer; });
}
