#pragma once

#include "engine/core/Component.h"

// The rescue landing after a failed conquest: five craft land on the planet; their landing is the
// planet's refill (PlanetView::ReFullState, once per failure whatever the number of craft); then they
// leave.
class RescueAnim : public engine::Component {
public:
    static constexpr int kCraftCount = 5;
    static constexpr int kCraftModel = 20011;
    // From the start to the landing: the approach (2 s), the turn (0.5 s) and the touch-down (2.5 s).
    static constexpr double kLandingTime = 5.0;
    // From the landing until the craft is gone: the lift-off (2.5 s) and the exit flight (2 s).
    static constexpr double kLeaveTime = 4.5;
    static constexpr const char* kLandState = "降落";
    static constexpr const char* kLiftState = "升起";

    // Starts the rescue landing of the planet's failure number `rescue`.
    static void Addthis(int rescue);
    // Starts the five craft; the landing's own object goes once they are on their way.
    void GetFIvePos(int rescue);
};
