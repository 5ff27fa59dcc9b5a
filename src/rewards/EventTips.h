#pragma once

#include "engine/core/Component.h"

// The toast of a new random event: it opens, stays 2 s, closes and goes after 5 s; a tap opens the
// events list. Added to each copy of the toast template; its animator's "Open" and "Close" ends call it.
class EventTips : public engine::Component {
public:
    static constexpr double kLifetime = 5.0;
    static constexpr double kShown = 2.0;

    void created() override;
    void started() override;

    // The end of its "Open" animation: the older toasts go; 2 s later it closes.
    void MoveEnd_An();
    // The end of its "Close" animation: as the newest toast, the older ones go.
    void EventTip_CloseAn();
    // A tap: opens the list and closes the toast.
    void OpenEvent();

private:
    bool tapped_ = false;
};
