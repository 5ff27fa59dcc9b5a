/*
 * Runs each video request from ClickAds to a single Answer. The first network's controller tries
 * its units and comes back through ShowAds, CheckOtherAds or NoAdsLoad, while the second network's
 * preloaded video serves as the alternative. AdsClose and ShowFailed end the showing, clear the
 * ready tiers and answer the caller. Tiers are unit indexes, so a lower number is better and -1
 * means none. The watch and click counters are held in members and written to the preferences on
 * each change.
 */
#include "platform/UAdsManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/AdData.h"
#include "platform/SDKFuc.h"
#include "platform/UABAdsController.h"
#include "platform/UABVideoAds.h"
#include "platform/UFBAdsController.h"
#include "state/FileHelper.h"

UAdsManager* UAdsManager::instance = nullptr;

namespace {

constexpr const char* kAdList = "Ads_new.android";
constexpr int kClickMilestones[] = {1, 3, 5, 10, 20};
constexpr int kLookMilestones[] = {3, 6, 7, 12, 18, 25, 30};

void LogEvent(const std::string& eventId, const std::map<std::string, std::string>& labels) {
    if (SDKFuc::instance) SDKFuc::instance->LogEvent(eventId, labels);
}

// Reports only exact hits: with the click list, a count of 5 sends "Video_Click_5" and a count of
// 4 sends nothing.
void Milestone(const std::string& prefix, int count, const int* begin, const int* end) {
    if (std::find(begin, end, count) != end && SDKFuc::instance)
        SDKFuc::instance->FireBaseEvent(prefix + std::to_string(count));
}

}  // namespace

UAdsManager::~UAdsManager() {
    if (instance == this) instance = nullptr;
}

int64_t UAdsManager::DayNumber(int64_t utcMillis) {
    constexpr int64_t kDay = 86'400'000;
    // Division rounds toward zero, so negative times need one day less: -1 ms gives quotient 0 and
    // remainder -1, hence day -1.
    return utcMillis / kDay - (utcMillis % kDay < 0 ? 1 : 0);
}

void UAdsManager::Setup() {
    instance = this;
    // Both networks are loaded before the list is requested, because the controllers created when
    // it arrives load their videos through them.
    firstNetwork = LocalAdNetwork::Load(engine().resources(), "first");
    secondNetwork = LocalAdNetwork::Load(engine().resources(), "second");
    if (FileHelper::instance)
        FileHelper::instance->ReadFileBy3W(
            kAdList, [this](int, const std::string&, const std::string& text) { OnAdList(text); });
    else
        engine::Log::error(std::string("no file helper to read ") + kAdList);

    engine::Preferences& prefs = engine().prefs();
    const int64_t today = DayNumber(engine().clock().utcMillis());
    // Only a later day resets the daily count; a clock set back leaves it alone. The reset comes
    // before the counters are read below, so DayAds picks up the 0.
    if (today > prefs.getInt("Curgltime")) {
        prefs.setInt("Curgltime", static_cast<int>(today));
        SetDayAds(0);
    }
    DayAds = GetDayAds();
    AdsCount = GetAdsCount();
    AdsClick = GetAdsClick();
}

void UAdsManager::OnAdList(const std::string& text) {
    const std::optional<AdData> data = AdData::Parse(text);
    if (!data) {
        // Without a list fb_ and ab_ stay null, which is what ClickAds tests before starting a
        // request.
        engine::Log::error(std::string(kAdList) + " gives no ad networks: every video request answers 2");
        return;
    }
    engine::Log::info("add UFBAdsController, UABAdsController, UABVideoAds:" +
                      std::to_string(data->adsList[0].adIdList.size()) + "+" +
                      std::to_string(data->adsList[1].adIdList.size()) + " units");
    fb_ = &gameObject().addComponent<UFBAdsController>();
    fb_->Setup(data->adsList[0]);
    ab_ = &gameObject().addComponent<UABAdsController>();
    ab_->Setup(data->adsList[1]);
    // Can be added after the controller's Setup, as the preload tick first runs a second later and
    // skips while this instance is null.
    gameObject().addComponent<UABVideoAds>();
}

void UAdsManager::ClickAds(const std::string& type, AdsCallback inCallback) {
    if (requestOpen_) {
        engine::Log::info("ADS_BUSY_" + type);
        inCallback(2, type);
        return;
    }
    // The request is stored and marked open before the waterfall starts, because the answer can
    // come inside StarRequestAds, for example when the first network has no units.
    btnType = type;
    _adsCallback = std::move(inCallback);
    requestOpen_ = true;
    if (fb_ && ab_) {
        fb_->StarRequestAds();
    } else {
        engine::Log::info("NO_ADS");
        Answer(2);
    }
    // Counts accepted requests, including those answered 2 for lack of networks; a request turned
    // away as busy has already returned.
    RecordClick(type);
}

void UAdsManager::RecordClick(const std::string& type) {
    LogEvent("AdsClick", {{"type", type}});
    SetAdsClick(++AdsClick);
    Milestone("Video_Click_", AdsClick, std::begin(kClickMilestones), std::end(kClickMilestones));
}

void UAdsManager::AdsReady(int platform, int adsLevel) {
    engine::Log::info("ADS_READY_" + std::to_string(platform) + "_" + std::to_string(adsLevel));
    // The second network holds one video, so its tier is simply replaced. The first can have
    // several loaded, so the lowest stays: with 2 stored, a 1 replaces it and a later 3 does not.
    if (platform == 2) {
        AdmobAdsReady = adsLevel;
    } else if (FbAdsReady == -1 || FbAdsReady > adsLevel) {
        FbAdsReady = adsLevel;
    }
}

bool UAdsManager::CheckOtherAds(int platform, int curIndex) {
    (void)platform;
    // With the second network ready at tier 1, a failure of unit 0 returns false and the search
    // goes on; a failure of unit 1 shows the ready video.
    if (AdmobAdsReady < 0 || curIndex < AdmobAdsReady) return false;
    ShowAds(2, AdmobAdsReady);
    return true;
}

// Last resort once the first network has run out of units: any ready video will do, whatever its
// tier, with the first network preferred.
void UAdsManager::NoAdsLoad(int platform) {
    (void)platform;
    engine::Log::info("fuc_NoAdsLoad");
    if (FbAdsReady >= 0) {
        ShowAds(1, FbAdsReady);
    } else if (AdmobAdsReady >= 0) {
        ShowAds(2, AdmobAdsReady);
    } else {
        engine::Log::info("NO_ADS");
        Answer(2);
    }
}

void UAdsManager::ShowAds(int platform, int adsLevel) {
    if (bShowing) return;
    bShowing = true;
    const bool started = platform == 2 ? ab_->StarShowAd(adsLevel) : fb_->StarShowAd(adsLevel);
    engine::Log::info("ShowADS : " + std::to_string(platform) + "|" + std::to_string(adsLevel));
    LogEvent(platform == 2 ? "AdsShowGP" : "AdsShowFB", {{"type", std::to_string(adsLevel)}});
    // A show that did not start sends no notice, so the request has to be ended here.
    if (!started) ShowFailed(platform);
}

void UAdsManager::ShowFailed(int platform) {
    engine::Log::info("ADS_SHOW_FAILED_" + std::to_string(platform));
    // The second network's tier is kept when the first one fails, since its loaded video has not
    // been used.
    if (platform == 2) AdmobAdsReady = -1;
    FbAdsReady = -1;
    bShowing = false;
    Answer(2);
}

void UAdsManager::AdsClose(int platform, int adsLevel, bool bShowSuccess) {
    engine::Log::info("ADS_CLOSE_" + std::to_string(platform) + "_" + std::to_string(adsLevel) + "_" +
                      (bShowSuccess ? "True" : "False"));
    if (platform == 2) AdmobAdsReady = -1;
    FbAdsReady = -1;
    // The screen is released and the counters are saved before Answer, because the callback may
    // open the next request at once.
    bShowing = false;
    if (bShowSuccess) {
        std::map<std::string, std::string> labels = {{"type", std::to_string(adsLevel)}};
        LogEvent(platform == 2 ? "AdsShowGPSuc" : "AdsShowFBSuc", labels);
        labels["DayAds"] = std::to_string(++DayAds);
        LogEvent("EDayAds", labels);
        labels["AdsCount"] = std::to_string(++AdsCount);
        LogEvent("EAdsCount", labels);
        Milestone("Video_Look_", AdsCount, std::begin(kLookMilestones), std::end(kLookMilestones));
        SetDayAds(DayAds);
        SetAdsCount(AdsCount);
    }
    // For example, a watched video with DayAds at 4 stores 5 and answers 1; an early close leaves
    // the counters alone and answers 3.
    Answer(bShowSuccess ? 1 : 3);
}

void UAdsManager::Answer(int code) {
    // A second ending of the same request stops here, which keeps it to one answer.
    if (!requestOpen_) return;
    requestOpen_ = false;
    // The callback is moved out and the request closed before the call, so the callback can itself
    // call ClickAds without being refused as busy or having its new callback wiped.
    AdsCallback callback = std::move(_adsCallback);
    _adsCallback = nullptr;
    engine::Log::info("ADS_ANSWER_" + std::to_string(code) + "_" + btnType);
    if (callback) callback(code, btnType);
}

int UAdsManager::GetDayAds() const {
    return engine().prefs().getInt("DayAds");
}

int UAdsManager::GetAdsCount() const {
    return engine().prefs().getInt("AdsCount");
}

int UAdsManager::GetAdsClick() const {
    return engine().prefs().getInt("AdsClick");
}

void UAdsManager::SetDayAds(int value) {
    engine().prefs().setInt("DayAds", value);
}

void UAdsManager::SetAdsCount(int value) {
    engine().prefs().setInt("AdsCount", value);
}

void UAdsManager::SetAdsClick(int value) {
    engine().prefs().setInt("AdsClick", value);
}
