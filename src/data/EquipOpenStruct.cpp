/*
 * Turns each member of a JSON object into a slot rule keyed by the integer in its name, with
 * reading and failure reporting left to LoadJsonTable.
 */
#include "data/EquipOpenStruct.h"

#include <string>

#include "data/JsonTable.h"
#include "data/XmlTableFormat.h"

bool LoadLocalData(std::string_view resource, std::string_view missingMessage, std::string_view emptyMessage,
                   EquipOpenConfig& config) {
    int row = 0;
    return LoadJsonTable(
        resource, missingMessage, emptyMessage, [&](const std::string& name, const nlohmann::json& rule) {
            ++row;
            const auto slot = ParseIntText(name);
            if (!slot)
                throw TableLoadError(std::string(resource), row, name, "the member name is not a slot index");
            if (!rule.is_object())
                throw TableLoadError(std::string(resource), row, name, "the slot rule is not an object");
            // Fields the object lacks keep their defaults. Rules stored before a failing row stay
            // in config.
            config[*slot] = rule.get<EquipOpenStruct>();
        });
}
