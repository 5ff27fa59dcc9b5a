#pragma once

#include <string>

namespace engine {
class Resources;
}

// The service ids and keys of a build, read from the settings resource "Settings/SDKContent". None is built
// in: a missing file or key leaves the text empty (with a log line naming the key, never its value).
struct SDKContent {
    static constexpr const char* kResource = "Settings/SDKContent";

    // The user-data server key and key value are secrets of the deployment: the shipped file leaves them
    // empty.
    std::string brimletkey;
    std::string brimletvalue;
    std::string Channel;
    std::string GameURL;
    std::string FacebookAppid;
    std::string FacebookDisplayName;
    std::string Admob_appid;
    std::string AnalyticsAppKey;
    std::string AttributionDevKey;
    std::string AttributionAppId;
    std::string CrashReportAppId;
    std::string CrashReportAppKey;
    std::string brimlethttp;
    std::string LeaderboardId;

    static SDKContent Load(const engine::Resources& resources);
};
