#include "data/EquipOpenStruct.h"

#include <string>

#include "data/XmlTableFormat.h"
#include "engine/Engine.h"
#include "engine/Log.h"

bool LoadLocalData(std::string_view resource, std::string_view missingMessage, std::string_view emptyMessage,
                   EquipOpenConfig& config) {
    const auto text = engine::Engine::current().resources().loadText(resource);
    if (!text || text->empty()) {
        const std::string message(text ? emptyMessage : missingMessage);
        engine::Log::error(message);
        DataLoadReport::Get().Record(std::string(resource), 0, message);
        return true;
    }
    return ReportTableLoad(resource, [&](int& rows) {
        const auto document = nlohmann::json::parse(*text, nullptr, false);
        if (document.is_discarded()) throw TableLoadError(std::string(resource), 0, "", "malformed JSON");
        if (!document.is_object())
            throw TableLoadError(std::string(resource), 0, "", "not an object of slot rules");
        const auto fail = [&](const std::string& member, const std::string& problem) {
            throw TableLoadError(std::string(resource), rows + 1, member, problem);
        };
        for (const auto& [name, rule] : document.items()) {
            const auto slot = ParseIntText(name);
            if (!slot) fail(name, "the member name is not a slot index");
            if (!rule.is_object()) fail(name, "the slot rule is not an object");
            try {
                config[*slot] = rule.get<EquipOpenStruct>();
            } catch (const nlohmann::json::exception& e) {
                fail(name, e.what());
            }
            ++rows;
        }
    });
}
