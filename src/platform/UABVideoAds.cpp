/*
 * Loads and shows the second network's video through UAdsManager's secondNetwork, and turns its
 * notices into calls on UABAdsController. A load must succeed before a show, and each show uses
 * that load up. The credit notice only sets a flag, which the close then reports.
 */
#include "platform/UABVideoAds.h"

#include "engine/core/Log.h"
#include "platform/SDKFuc.h"
#include "platform/UABAdsController.h"
#include "platform/UAdsManager.h"

UABVideoAds* UABVideoAds::instance = nullptr;

namespace {

constexpr const char* kVideo = "ABVideo";

}  // namespace

void UABVideoAds::created() {
    instance = this;
    Init();
}

UABVideoAds::~UABVideoAds() {
    if (instance == this) instance = nullptr;
}

void UABVideoAds::Init() {
    if (!SDKFuc::instance || SDKFuc::instance->content.Admob_appid.empty())
        engine::Log::warning("second ad network: no application id");
}

void UABVideoAds::RequestVideAds(const std::string& adId, int level) {
    adLevel = level;
    adId_ = adId;
    loaded_ = false;
    const AdRequest request = CreateAdRequest();
    if (!request.testDevices.empty())
        engine::Log::info("AB request " + adId + " with " + std::to_string(request.testDevices.size()) +
                          " test devices");
    // The level is captured by value, so each answer reports the tier it was requested for.
    UAdsManager::instance->secondNetwork.load(
        *this, kVideo, adId,
        [this, level] {
            loaded_ = true;
            UABAdsController::instance->AdsLoadSuccess(level);
        },
        [] { UABAdsController::instance->AdsLoadFailed(); });
}

UABVideoAds::AdRequest UABVideoAds::CreateAdRequest() const {
    if (SDKFuc::instance && SDKFuc::instance->isDebug) return {{"SIMULATOR", ""}};
    return {};
}

bool UABVideoAds::StartShowAds() {
    if (!loaded_) {
        engine::Log::info("RewardVideo is not ready yet");
        return false;
    }
    // Cleared before showing, so one load cannot be started twice.
    loaded_ = false;
    // Copies and clears the flag before calling out, so a credit never carries over to the next
    // video. adLevel is still this video's tier, because the controller requests no other unit
    // until the close reaches it.
    const auto close = [this] {
        engine::Log::info("AB_ONCLOSE_" + std::to_string(adLevel));
        const bool shown = bShowSuccess;
        bShowSuccess = false;
        UABAdsController::instance->AdsClose(adLevel, shown);
    };
    LocalAdNetwork::VideoNotices notices;
    notices.credited = [this] { bShowSuccess = true; };
    notices.closed = close;
    notices.showFailed = [this] { UABAdsController::instance->AdsShowFailed(adLevel); };
    // A destroyed video loses its credit first, so it is reported as not watched.
    notices.destroyed = [this, close] {
        bShowSuccess = false;
        close();
    };
    UAdsManager::instance->secondNetwork.show(*this, kVideo, adId_, std::move(notices));
    return true;
}
