#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "state/EventActionDataManage.h"

// The random-events list of the main screen: its rows, the toast of a new event and the count badge.
class EventControlUI : public engine::Component {
public:
    static EventControlUI* _instance;

    bool isListOpen = false;
    std::vector<EventActionData> rows;  // the events listed while the list is open
    int toastPlanet = 0;                // planet of the last new-event toast; 0 = none
    int badgeCount = 0;

    ~EventControlUI() override;
    void created() override;

    void CloneEvent(const EventActionData& eventData, bool is_Init);
};
