#pragma once

#include "engine/core/Component.h"
#include "platform/AdData.h"

// The second ad network: preloads one video in the background, unit by unit, and holds it until it is shown.
class UABAdsController : public engine::Component {
public:
    static UABAdsController* instance;

    stAdData data;
    int curIndex = 0;
    int lastIndex = -1;
    // A video is loaded and not yet shown.
    bool isLoad = false;

    void created() override;
    ~UABAdsController() override;

    // Starts the preload tick: 1 s from now, then every second.
    void Setup(const stAdData& units);
    int AdsLength() const { return static_cast<int>(data.adIdList.size()); }

    void LoadAdsRule();
    bool StarShowAd(int adLevel);

    void AdsLoadSuccess(int adLevel);
    void AdsLoadFailed();
    void AdsClose(int adLevel, bool bShow);
    void AdsShowFailed(int adLevel);

private:
    // Preloading starts over from the best unit.
    void StartOver();
};
