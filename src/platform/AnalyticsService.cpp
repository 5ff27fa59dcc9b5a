/*
 * Turns each report into one compact JSON object and appends it to a file in the data folder. All
 * four kinds of report share append, and the keys of a line tell them apart.
 */
#include "platform/AnalyticsService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/files/DataFolder.h"
#include "engine/core/Log.h"

JsonLinesAnalytics::JsonLinesAnalytics(const engine::DataFolder& folder) : path_(folder.pathOf(kFileName)) {}

void JsonLinesAnalytics::event(std::string_view eventId, const std::map<std::string, std::string>& labels) {
    // ordered_json keeps the keys as written here, so "event" comes before "labels"; a plain
    // nlohmann::json would sort them.
    nlohmann::ordered_json line = {{"event", eventId}, {"labels", labels}};
    append(line.dump());
}

void JsonLinesAnalytics::plainEvent(std::string_view eventId) {
    nlohmann::ordered_json line = {{"plainEvent", eventId}};
    append(line.dump());
}

void JsonLinesAnalytics::levelStart(std::string_view level) {
    nlohmann::ordered_json line = {{"level", level}, {"status", "start"}};
    append(line.dump());
}

void JsonLinesAnalytics::levelEnd(std::string_view level, bool finished) {
    nlohmann::ordered_json line = {{"level", level}, {"status", finished ? "finished" : "failed"}};
    append(line.dump());
}

// dump() without an indent escapes line breaks inside texts, so one record stays one line. The
// file is opened for each record and closed on return.
void JsonLinesAnalytics::append(const std::string& line) {
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line << '\n';
    if (!out) engine::Log::error("cannot append to " + path_);
}
