#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

// The second ad network's one shared rewarded video, on the ad manager's object.
class UABVideoAds : public engine::Component {
public:
    struct AdRequest {
        std::vector<std::string> testDevices;
    };

    static UABVideoAds* instance;

    // The network granted the reward for the current video.
    bool bShowSuccess = false;
    // Tier of the unit last asked to load.
    int adLevel = 0;

    void created() override;
    ~UABVideoAds() override;

    void RequestVideAds(const std::string& adId, int adLevel);
    // Names the test devices only in a development build.
    AdRequest CreateAdRequest() const;
    // Shows the loaded video; false (with a log line) when none is loaded.
    bool StartShowAds();

private:
    void Init();

    bool loaded_ = false;
    std::string adId_;
};
