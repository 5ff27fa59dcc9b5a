#pragma once

#include "engine/core/GameObject.h"
#include "state/EventActionDataManage.h"

// A pending random event and the list row that shows it.
struct EventStrut {
    EventActionData _EventData;
    engine::ObjectHandle Clone_EventObj;
};
