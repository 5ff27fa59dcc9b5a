#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The flight summary after a planet's approach: the reward for the enemy ships shot down, less a loss for
// the hits taken. Closing it pays the total and ends the approach.
class DistanceResult : public engine::Component {
public:
    static DistanceResult* _instance;

    // Passed planets plus one at which the summary starts the free-counselor tutorial.
    int freeCouselorPlanetCount = 8;
    engine::ObjectHandle Panel;     // the window, shown while the summary is open
    engine::ObjectHandle CloseBtn;  // Button: close

    // The figures of the summary last shown.
    int64_t killReward = 0;
    int64_t injureLoss = 0;
    int64_t totalReward = 0;
    int grade = 0;  // 0 to 3 by the share of the ships shot down
    bool isShowing = false;

    ~DistanceResult() override;
    void created() override;
    void started() override;

    void ShowLayer(int killNum, int injureNum, int totalPlanetNum);
    // The close button: pays the total and lets the fight go on; ignored while the summary is not open.
    void CloseLayer();
};
