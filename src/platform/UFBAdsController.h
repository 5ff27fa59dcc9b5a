#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "platform/AdData.h"

class UFBVideoAds;

// The first ad network: asked unit by unit, best first, while a request waits; each unit has its load
// time-out.
class UFBAdsController : public engine::Component {
public:
    static UFBAdsController* instance;

    std::vector<UFBVideoAds*> fbVideoAds;
    stAdData fbAds;
    // A request is waiting for a unit of this network.
    bool bRequest = false;
    int curIndex = 0;
    int lastIndex = -1;
    // Seconds left for the unit being tried.
    float loadingTime = 0;

    void created() override;
    ~UFBAdsController() override;

    // One wrapper per unit, on the child objects "FBAD_<index>"; no unit is loaded yet.
    void Setup(const stAdData& data);
    int AdsLength() const { return static_cast<int>(fbVideoAds.size()); }

    void StarRequestAds();
    // The load tick: once per second while a request waits; at most one is pending.
    void LoadAdsRule();
    void ContinueRequest();
    bool StarShowAd(int adsLevel);

    void AdsLoadSuccess(int adsLevel);
    // A failure counts only for the unit being tried.
    void AdsLoadFailed(int adsLevel);
    void AdsClose(int adsLevel, bool bShowSuccess);
    void AdsShowFailed(int adsLevel);
};
