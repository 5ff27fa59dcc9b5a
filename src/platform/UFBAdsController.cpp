/*
 * Serves one open request from the first network's units. StarRequestAds shows a unit that is
 * already loaded or starts a tick that loads units in turn; a success shows the video, while a
 * failure or time-out tries the second network and then the next unit. bRequest marks the search
 * as running and is cleared before each outcome is passed to UAdsManager, so late notices cannot
 * act on a finished search.
 */
#include "platform/UFBAdsController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/UAdsManager.h"
#include "platform/UFBVideoAds.h"

UFBAdsController* UFBAdsController::instance = nullptr;

namespace {

constexpr const char* kTick = "LoadAdsRule";

}  // namespace

void UFBAdsController::created() {
    instance = this;
}

UFBAdsController::~UFBAdsController() {
    if (instance == this) instance = nullptr;
}

void UFBAdsController::Setup(const stAdData& data) {
    fbAds = data;
    for (size_t i = 0; i < fbAds.adIdList.size(); ++i) {
        engine::GameObject& unit = engine().createObject("FBAD_" + std::to_string(i), &gameObject());
        // Wrappers are added in list order, so one index addresses both the unit data and its
        // wrapper.
        fbVideoAds.push_back(&unit.addComponent<UFBVideoAds>());
        engine::Log::info("add UFBVideoAds " + std::to_string(i));
    }
}

void UFBAdsController::StarRequestAds() {
    curIndex = 0;
    lastIndex = -1;
    bRequest = true;
    // Scans from unit 0, so the best loaded video wins.
    for (int i = 0; i < AdsLength(); ++i) {
        if (fbVideoAds[i]->isLoad) {
            bRequest = false;
            UAdsManager::instance->ShowAds(1, i);
            return;
        }
    }
    if (fbVideoAds.empty()) {
        bRequest = false;
        UAdsManager::instance->NoAdsLoad(1);
        return;
    }
    LoadAdsRule();
}

void UFBAdsController::LoadAdsRule() {
    if (!bRequest) return;
    // True only on the first tick for a unit: it is asked once, and later ticks just count down.
    if (curIndex != lastIndex) {
        lastIndex = curIndex;
        const stAdid& unit = fbAds.adIdList[curIndex];
        fbVideoAds[curIndex]->RequestAds(unit.adId, curIndex);
        loadingTime = static_cast<float>(unit.loadingTime);
    }
    // A loadingTime of 3 drops to 2 in the tick that sends the request, then to 1 and 0, and the
    // tick three seconds after the request times out.
    if (loadingTime > 0) {
        loadingTime = std::max(0.0f, loadingTime - 1);
    } else if (loadingTime == 0) {
        engine::Log::info("FB_LOAD_TIMEOUT_" + std::to_string(curIndex));
        AdsLoadFailed(curIndex);
    }
    // The time-out path may have ended the search, or moved to the next unit and scheduled its
    // tick already; cancelling first keeps a single tick pending.
    if (!bRequest) return;
    cancelInvoke(kTick);
    invoke(kTick, 1, [this] { LoadAdsRule(); });
}

void UFBAdsController::AdsLoadFailed(int adsLevel) {
    if (!bRequest || adsLevel != curIndex) return;
    bRequest = false;
    cancelInvoke(kTick);
    if (UAdsManager::instance->CheckOtherAds(1, curIndex)) return;
    ContinueRequest();
}

void UFBAdsController::ContinueRequest() {
    // After the last unit, index 2 of three, the manager falls back to whatever is ready.
    if (curIndex >= AdsLength() - 1) {
        UAdsManager::instance->NoAdsLoad(1);
        return;
    }
    ++curIndex;
    bRequest = true;
    LoadAdsRule();
}

void UFBAdsController::AdsLoadSuccess(int adsLevel) {
    // A unit that loads after the search ended is kept as ready for a later request.
    if (!bRequest) {
        UAdsManager::instance->AdsReady(1, adsLevel);
        return;
    }
    bRequest = false;
    cancelInvoke(kTick);
    UAdsManager::instance->ShowAds(1, adsLevel);
}

bool UFBAdsController::StarShowAd(int adsLevel) {
    return adsLevel >= 0 && adsLevel < AdsLength() && fbVideoAds[adsLevel]->StartShowAds();
}

void UFBAdsController::AdsClose(int adsLevel, bool bShowSuccess) {
    UAdsManager::instance->AdsClose(1, adsLevel, bShowSuccess);
}

void UFBAdsController::AdsShowFailed(int adsLevel) {
    (void)adsLevel;
    UAdsManager::instance->ShowFailed(1);
}
