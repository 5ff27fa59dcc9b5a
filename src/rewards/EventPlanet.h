#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "state/EventActionDataManage.h"

// The random-event detail window: the event shown and its receive button.
class EventPlanet : public engine::Component {
public:
    static EventPlanet* _instance;

    std::optional<EventActionData> eventData;  // the event shown
    engine::ObjectHandle receiveButton;        // Button

    ~EventPlanet() override;
    void created() override;

    // For an event whose button spends gold or diamonds: the receive button takes presses only while the
    // wallet holds the event's amount.
    void CheckGoldOrDiamond();
};
