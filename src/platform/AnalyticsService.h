#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class DataFolder;
}

// An analytics service: custom events with labels, plain named events, and level start / finish / failure
// reports.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void event(std::string_view eventId, const std::map<std::string, std::string>& labels) = 0;
    virtual void plainEvent(std::string_view eventId) = 0;
    virtual void levelStart(std::string_view level) = 0;
    virtual void levelEnd(std::string_view level, bool finished) = 0;
};

// The local service: one JSON object per line, appended to "analytics.jsonl" of the data folder.
class JsonLinesAnalytics final : public AnalyticsService {
public:
    static constexpr std::string_view kFileName = "analytics.jsonl";

    explicit JsonLinesAnalytics(const engine::DataFolder& folder);
    void event(std::string_view eventId, const std::map<std::string, std::string>& labels) override;
    void plainEvent(std::string_view eventId) override;
    void levelStart(std::string_view level) override;
    void levelEnd(std::string_view level, bool finished) override;

private:
    void append(const std::string& line);
    std::string path_;
};
