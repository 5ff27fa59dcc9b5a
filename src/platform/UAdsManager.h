#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "platform/LocalAdNetwork.h"

class UFBAdsController;
class UABAdsController;

// The rewarded-video manager: a waterfall over the units of two ad networks, answering every request
// exactly once with 1 (watched), 2 (no video) or 3 (closed early), and the request and watch counters.
class UAdsManager : public engine::Component {
public:
    // code, placement name of the request.
    using AdsCallback = std::function<void(int code, const std::string& msg)>;

    static UAdsManager* instance;

    AdsCallback _adsCallback;
    // Tier of the second network's loaded video; -1: none.
    int AdmobAdsReady = -1;
    // Best tier among first-network units that loaded while no request was open; -1: none.
    int FbAdsReady = -1;
    // A video is on screen.
    bool bShowing = false;
    std::string btnType;
    int DayAds = 0;
    int AdsCount = 0;
    int AdsClick = 0;

    LocalAdNetwork firstNetwork;
    LocalAdNetwork secondNetwork;

    ~UAdsManager() override;

    // Reads the ad-unit list (the networks are set up when it arrives), the daily reset and the counters.
    void Setup();

    // A request while another is open is answered 2 at once and leaves the open one alone; so is a request
    // while no unit list has been read.
    void ClickAds(const std::string& type, AdsCallback inCallback);

    void AdsReady(int platform, int adsLevel);
    // Shows the second network's video when it stands at the tier of the failed unit or better.
    bool CheckOtherAds(int platform, int curIndex);
    void NoAdsLoad(int platform);
    void ShowAds(int platform, int adsLevel);
    void AdsClose(int platform, int adsLevel, bool bShowSuccess);
    // A video that could not be shown ends the request with 2.
    void ShowFailed(int platform);

    int GetDayAds() const;
    int GetAdsCount() const;
    int GetAdsClick() const;
    void SetDayAds(int value);
    void SetAdsCount(int value);
    void SetAdsClick(int value);

    // Days since 1970-01-01 UTC, changing at midnight UTC.
    static int64_t DayNumber(int64_t utcMillis);

private:
    void OnAdList(const std::string& text);
    void RecordClick(const std::string& type);
    void Answer(int code);

    bool requestOpen_ = false;
    UFBAdsController* fb_ = nullptr;
    UABAdsController* ab_ = nullptr;
};
