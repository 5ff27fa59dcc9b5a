#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "platform/AnalyticsService.h"

// The platform-services hub: the one entry point for analytics events and level reports.
// Its `instance` is set when it starts, so it is empty until the platform-services object has started.
class SDKFuc : public engine::Component {
public:
    static SDKFuc* instance;

    // Custom events are dropped on devices whose system language is simplified Chinese.
    bool NoLogEnvent = false;

    ~SDKFuc() override;
    void started() override;

    void LogEvent(std::string_view eventId, const std::map<std::string, std::string>& lable);
    // The start of the level named by a planet id.
    void StartLevel(std::string_view level);
    // code 0: finished; any other code: failed.
    void OutLevel(std::string_view level, int code);
    // The install time in Unix seconds, stored in "InstallTime" at the first start.
    int64_t GetInstallTime();

private:
    std::unique_ptr<AnalyticsService> analytics_;
};
