#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/CAdsManager.h"
#include "platform/SDKFuc.h"
#include "support/TestEngine.h"

// The platform-services object alone, over an ad-unit list of three first-network units ("fb0" times out
// after 2 s, "fb1" after 4 s, "fb2" never) and two second-network units ("ab0", "ab1"), with the networks'
// answers given per test.
class AdsGame {
public:
    static constexpr const char* kAdList = R"({"adsList": [
        {"platform": 1, "adIdList": [{"adId": "fb0", "loadingTime": 2}, {"adId": "fb1", "loadingTime": 4},
                                     {"adId": "fb2", "loadingTime": -1}]},
        {"platform": 2, "adIdList": [{"adId": "ab0"}, {"adId": "ab1"}]}]})";

    explicit AdsGame(const std::string& networks, const char* adList = kAdList) {
        if (adList) test.writeAsset("StreamingAssets/Ads_new.android", adList);
        test.writeAsset("Settings/AdNetworks.json", networks);
    }

    // Starts the services and lets the ad-unit list arrive.
    void start() {
        test.engine().createObject("SDKFuc").addComponent<SDKFuc>();
        run(0.1);
    }
    void run(double seconds) { test.engine().runFor(seconds); }

    void ask(const std::string& placement) {
        CAdsManager::instance->ClickVideoAds(
            placement, [this](int code, const std::string& msg) { answers.emplace_back(code, msg); });
    }

    testing_support::TestEngine test;
    std::vector<std::pair<int, std::string>> answers;
};
