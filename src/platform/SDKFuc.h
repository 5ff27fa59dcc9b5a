#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/CrashReportService.h"
#include "platform/SDKContent.h"

// The platform-services hub: starts the outside services, and is the one entry point for analytics events
// and level reports. Its `instance` is set when it starts, so it is empty until the platform-services
// object has started.
class SDKFuc : public engine::Component {
public:
    static SDKFuc* instance;
    // This installation's id: a random text made at the first start and kept in the preference "DeviceId".
    static std::string deviceid;

    // Set on the scene object of a development build: the services log in debug mode and ad requests name
    // the test devices.
    bool isDebug = false;
    // Custom and plain events are dropped on devices whose system language is simplified Chinese.
    bool NoLogEnvent = false;
    SDKContent content;

    ~SDKFuc() override;
    void started() override;

    void LogEvent(std::string_view eventId, const std::map<std::string, std::string>& lable);
    // A named event without labels, for the second analytics service.
    void FireBaseEvent(std::string_view eventid);
    // The start of the level named by a planet id.
    void StartLevel(std::string_view level);
    // code 0: finished; any other code: failed.
    void OutLevel(std::string_view level, int code);
    // The install time in Unix seconds, stored in "InstallTime" at the first start.
    int64_t GetInstallTime();
    void Login();
    void GetGPUser(bool success, const std::string& uname);

private:
    void ReadDeviceId();
    void CheckDependencies();

    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<AttributionService> attribution_;
    std::unique_ptr<CrashReportService> crashReport_;
};
