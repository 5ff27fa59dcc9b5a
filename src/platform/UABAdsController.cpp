/*
 * Keeps one video of the second network ready by polling. A repeating tick asks UABVideoAds for
 * the current unit, a failure moves on to the next unit, and a success stops the asking and
 * reports the tier to UAdsManager. Closing or failing to show the video resets the search.
 */
#include "platform/UABAdsController.h"

#include "engine/core/Log.h"
#include "platform/UABVideoAds.h"
#include "platform/UAdsManager.h"

UABAdsController* UABAdsController::instance = nullptr;

void UABAdsController::created() {
    instance = this;
}

UABAdsController::~UABAdsController() {
    if (instance == this) instance = nullptr;
}

void UABAdsController::Setup(const stAdData& units) {
    data = units;
    invokeRepeating("LoadAdsRule", 1, 1, [this] { LoadAdsRule(); });
}

void UABAdsController::LoadAdsRule() {
    // Equal indexes mean this unit was already asked, so the tick waits for its answer instead of
    // asking again.
    if (isLoad || curIndex == lastIndex || data.adIdList.empty() || !UABVideoAds::instance) return;
    lastIndex = curIndex;
    UABVideoAds::instance->RequestVideAds(data.adIdList[curIndex].adId, curIndex);
}

bool UABAdsController::StarShowAd(int adLevel) {
    (void)adLevel;
    if (UABVideoAds::instance && UABVideoAds::instance->StartShowAds()) return true;
    StartOver();
    return false;
}

void UABAdsController::AdsLoadSuccess(int adLevel) {
    isLoad = true;
    UAdsManager::instance->AdsReady(2, adLevel);
}

void UABAdsController::AdsLoadFailed() {
    // Wraps to the first unit: with three units, 2 becomes 0. The list cannot be empty here, as
    // requests are made only from a filled one.
    curIndex = (curIndex + 1) % AdsLength();
    engine::Log::info("AB_LOAD_FAILED_LAST_" + std::to_string(lastIndex) + "_CUR_" +
                      std::to_string(curIndex));
}

void UABAdsController::AdsClose(int adLevel, bool bShow) {
    UAdsManager::instance->AdsClose(2, adLevel, bShow);
    StartOver();
}

void UABAdsController::AdsShowFailed(int adLevel) {
    (void)adLevel;
    UAdsManager::instance->ShowFailed(2);
    StartOver();
}

void UABAdsController::StartOver() {
    curIndex = 0;
    // -1 matches no unit, so the next tick asks for unit 0.
    lastIndex = -1;
    isLoad = false;
}
