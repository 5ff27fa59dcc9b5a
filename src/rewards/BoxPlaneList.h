#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The chest and earnings pop-ups of the main screen; this far, the offline-earnings pop-up.
class BoxPlaneList : public engine::Component {
public:
    engine::ObjectHandle Offline_revenue;  // Text: "G" and the amount
    engine::ObjectHandle Comfire;          // Button: collect
    int64_t Offline_Number = 0;
    bool Offline_isAD = false;

    void started() override;

    void InitOfflineRevenue(int64_t amount);
    // Collect: pays the offered amount and closes the pop-up.
    void CloseOfflinePop();
    // A tap on the mask while this pop-up is the one it holds: the offline pop-up answers none.
    void MaskTap();
};
