#pragma once

#include "support/TestEngine.h"

namespace rewards_screens {

// One unit per network; the first network's loads in 1 s and is watched 2 s after it shows.
inline constexpr const char* kAdList = R"({"adsList": [
    {"platform": 1, "adIdList": [{"adId": "fb0", "loadingTime": 5}]},
    {"platform": 2, "adIdList": [{"adId": "ab0"}]}]})";
inline constexpr const char* kNetworks =
    R"({"first": {"fb0": {"load": "loaded", "delay": 1, "show": "watched", "showTime": 2}}})";

// Ad networks whose every video is watched.
inline void WriteWatchedVideos(const testing_support::TestEngine& test) {
    test.writeAsset("StreamingAssets/Ads_new.android", kAdList);
    test.writeAsset("Settings/AdNetworks.json", kNetworks);
}

}  // namespace rewards_screens
