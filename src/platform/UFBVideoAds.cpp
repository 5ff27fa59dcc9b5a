/*
 * Wraps one unit of the first network: RequestAds loads a video, StartShowAds plays it, and the
 * network's notices are passed on to UFBAdsController. The credit arrives separately from the
 * close, so it waits in bShowSuccess until Closed reports it.
 */
#include "platform/UFBVideoAds.h"

#include "engine/core/Log.h"
#include "platform/UAdsManager.h"
#include "platform/UFBAdsController.h"

namespace {

// The delayed calls of the unit's current video: cancelling them releases it.
constexpr const char* kVideo = "FBVideo";

}  // namespace

void UFBVideoAds::RequestAds(const std::string& id, int adsLevel) {
    AdsLevel = adsLevel;
    // Must precede the new load, which uses the same call name; otherwise an answer for the old
    // video could mark the new one as loaded.
    cancelInvoke(kVideo);
    adId_ = id;
    isLoad = false;
    bShowSuccess = false;
    UAdsManager::instance->firstNetwork.load(
        *this, kVideo, id,
        [this, adsLevel] {
            isLoad = true;
            UFBAdsController::instance->AdsLoadSuccess(adsLevel);
        },
        [adsLevel] {
            engine::Log::info("FB_LOAD_FAILED_" + std::to_string(adsLevel) + "_ERROR:No fill");
            UFBAdsController::instance->AdsLoadFailed(adsLevel);
        });
}

bool UFBVideoAds::StartShowAds() {
    if (!isLoad) {
        engine::Log::info("Ad not loaded. Click load to request an ad. : " + std::to_string(AdsLevel));
        return false;
    }
    isLoad = false;
    // Copied so that the notices report the tier at show time, whatever AdsLevel holds by then.
    const int level = AdsLevel;
    LocalAdNetwork::VideoNotices notices;
    notices.credited = [this] { bShowSuccess = true; };
    notices.closed = [this, level] { Closed(level); };
    notices.showFailed = [level] { UFBAdsController::instance->AdsShowFailed(level); };
    // No close will come: the video ends here, and it does not count.
    notices.destroyed = [this, level] {
        if (!didClose) {
            engine::Log::info("Rewarded video activity destroyed without being closed first.");
            engine::Log::info("Game should resume. User should not get a reward.");
        }
        // Dropping the credit makes Closed report the video as not watched.
        bShowSuccess = false;
        Closed(level);
    };
    UAdsManager::instance->firstNetwork.show(*this, kVideo, adId_, std::move(notices));
    return true;
}

void UFBVideoAds::Closed(int level) {
    // The flag is read and cleared before the controller is told, because that call can reach the
    // requester's callback and start a new load on this unit.
    const bool shown = bShowSuccess;
    bShowSuccess = false;
    didClose = true;
    isLoad = false;
    UFBAdsController::instance->AdsClose(level, shown);
}
