#pragma once

#include <string>

#include "engine/core/Component.h"

// One ad unit of the first ad network, on its own child object "FBAD_<index>" of the ad manager.
class UFBVideoAds : public engine::Component {
public:
    // A video is loaded and not yet shown.
    bool isLoad = false;
    // The unit's tier, set by each load request.
    int AdsLevel = -1;
    // The network logged an impression of the current video.
    bool bShowSuccess = false;
    // Set at the unit's first close.
    bool didClose = false;

    // Releases the unit's previous video and loads a new one; the answer comes later as a notice to the
    // first network's controller.
    void RequestAds(const std::string& id, int adsLevel);
    // Shows the loaded video; false (with a log line) when none is loaded.
    bool StartShowAds();

private:
    void Closed(int level);

    std::string adId_;
};
