#include "battle/StageDataStruct.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {

// Written in the fields' order; read with the plain type, whose lookups do not grow with the text.
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

// The fields with their keys, in the order they are written.
template <class Visit>
void ForEachField(StageDataStruct& record, Visit&& visit) {
    visit("stage", record.stage);
    visit("shieldLevel", record.shieldLevel);
    visit("shieldNum", record.shieldNum);
    visit("healthNum", record.healthNum);
    visit("reSoldier", record.reSoldier);
    visit("lastTime", record.lastTime);
    visit("planetId", record.planetId);
}

// A JSON number into a field; false when the value is no number or does not fit the field.
template <class T>
bool ReadNumber(const ReadJson& value, T& field) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max()))) return false;
    field = static_cast<T>(number);
    return true;
}

}  // namespace

std::string StageDataToJson(const StageDataStruct& record) {
    Json json = Json::object();
    StageDataStruct copy = record;
    ForEachField(copy, [&json](const char* key, const auto& field) { json[key] = field; });
    return json.dump();
}

std::optional<StageDataStruct> StageDataFromJson(std::string_view text) {
    const ReadJson json = ReadJson::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    StageDataStruct record;
    bool readable = true;
    ForEachField(record, [&](const char* key, auto& field) {
        const auto it = json.find(key);
        if (it != json.end()) readable = readable && ReadNumber(*it, field);
    });
    if (!readable) return std::nullopt;
    return record;
}
