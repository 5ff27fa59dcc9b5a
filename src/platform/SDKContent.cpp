/*
 * Fills the service settings from a JSON resource through a table that pairs each key with the
 * member it sets. Problems are logged and never stop the load: whatever cannot be read stays
 * empty.
 */
#include "platform/SDKContent.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/files/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/files/Resources.h"

SDKContent SDKContent::Load(const engine::Resources& resources) {
    SDKContent content;
    // The pointers lead into the local `content`, so the table is valid only within this call. A
    // new setting needs a row here, or it is neither read nor reported as missing.
    const std::pair<const char*, std::string*> settings[] = {
        {"brimletkey", &content.brimletkey},
        {"brimletvalue", &content.brimletvalue},
        {"Channel", &content.Channel},
        {"GameURL", &content.GameURL},
        {"FacebookAppid", &content.FacebookAppid},
        {"FacebookDisplayName", &content.FacebookDisplayName},
        {"Admob_appid", &content.Admob_appid},
        {"AnalyticsAppKey", &content.AnalyticsAppKey},
        {"AttributionDevKey", &content.AttributionDevKey},
        {"AttributionAppId", &content.AttributionAppId},
        {"CrashReportAppId", &content.CrashReportAppId},
        {"CrashReportAppKey", &content.CrashReportAppKey},
        {"brimlethttp", &content.brimlethttp},
        {"LeaderboardId", &content.LeaderboardId},
    };
    const std::optional<std::string> text = resources.loadText(kResource);
    // A missing resource becomes an empty text, which does not parse, so it takes the same branch
    // as broken JSON.
    const nlohmann::json object = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!object.is_object()) {
        engine::Log::error(std::string(kResource) + " is missing or not a JSON object: no service settings");
        return content;
    }
    const engine::JsonFields fields(object);
    std::string missing;
    // Each key has its own try, so a value of the wrong type leaves its member empty while the
    // remaining keys are still read.
    for (const auto& [key, value] : settings) {
        try {
            *value = fields.read<std::string>(key, "");
        } catch (const std::exception&) {
            engine::Log::error(std::string(kResource) + ": " + key + " is not a text");
        }
        // Absent keys are gathered for one warning, such as "Channel, GameURL"; the first gets no
        // comma before it.
        if (!fields.has(key)) missing += std::string(missing.empty() ? "" : ", ") + key;
    }
    if (!missing.empty()) engine::Log::warning(std::string(kResource) + " lacks " + missing);
    return content;
}
