#pragma once

#include <string>

namespace engine {
class DataFolder;
}

// A crash-report service: collects the log's lines of error level and above for the user id it is given.
class CrashReportService {
public:
    virtual ~CrashReportService() = default;
    virtual void start(const std::string& appId, const std::string& userId) = 0;
};

// The local service: each error line of the log is appended to "crashreport.log" of the data folder.
class LogFileCrashReport final : public CrashReportService {
public:
    static constexpr const char* kFileName = "crashreport.log";

    explicit LogFileCrashReport(const engine::DataFolder& folder);
    ~LogFileCrashReport() override;
    LogFileCrashReport(const LogFileCrashReport&) = delete;
    LogFileCrashReport& operator=(const LogFileCrashReport&) = delete;

    void start(const std::string& appId, const std::string& userId) override;

private:
    std::string path_;
    int sink_ = -1;
};
