/*
 * Loads a JSON object and feeds its members to a row callback, turning JSON errors into
 * TableLoadError so that ReportTableLoad handles each failure alike.
 */
#include "data/JsonTable.h"

#include "data/XmlTableFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

bool LoadJsonTable(std::string_view resource, std::string_view missingMessage, std::string_view emptyMessage,
                   const std::function<void(const std::string& name, const nlohmann::json& row)>& readRow) {
    const auto text = engine::Engine::current().resources().loadText(resource);
    if (!text || text->empty()) {
        const std::string message(text ? emptyMessage : missingMessage);
        engine::Log::error(message);
        DataLoadReport::Get().Record(std::string(resource), 0, message);
        // Missing or empty text still counts as success, so callers carry on with no rows.
        return true;
    }
    return ReportTableLoad(resource, [&](int& rows) {
        // Exceptions are off here, so bad syntax comes back as a discarded value and is reported
        // below.
        const auto document = nlohmann::json::parse(*text, nullptr, false);
        if (document.is_discarded()) throw TableLoadError(std::string(resource), 0, "", "malformed JSON");
        if (!document.is_object())
            throw TableLoadError(std::string(resource), 0, "", "not an object of rows");
        for (const auto& [name, row] : document.items()) {
            try {
                readRow(name, row);
            } catch (const nlohmann::json::exception& e) {
                // `rows` counts finished rows only, so the failing one is rows + 1: a fault in the
                // first member reports row 1.
                throw TableLoadError(std::string(resource), rows + 1, name, e.what());
            }
            ++rows;
        }
    });
}
