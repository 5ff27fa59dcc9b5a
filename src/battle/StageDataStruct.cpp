#include "battle/StageDataStruct.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {

// Written in the fields' order; read with the plain type, whose lookups do not grow with the text.
using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

// The fields with their keys, in the order they are written: each key with that field of every record.
template <class Visit, class... Records>
void ForEachField(Visit&& visit, Records&... records) {
    visit("stage", records.stage...);
    visit("shieldLevel", records.shieldLevel...);
    visit("shieldNum", records.shieldNum...);
    visit("healthNum", records.healthNum...);
    visit("reSoldier", records.reSoldier...);
    visit("lastTime", records.lastTime...);
    visit("planetId", records.planetId...);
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
    ForEachField([&json](const char* key, const auto& field) { json[key] = field; }, record);
    return json.dump();
}

bool SameStageData(const StageDataStruct& a, const StageDataStruct& b) {
    bool same = true;
    const auto compare = [&same](const char*, const auto& x, const auto& y) {
        same = same && std::memcmp(&x, &y, sizeof x) == 0;
    };
    ForEachField(compare, a, b);
    return same;
}

std::optional<StageDataStruct> StageDataFromJson(std::string_view text) {
    const ReadJson json = ReadJson::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    StageDataStruct record;
    bool readable = true;
    ForEachField(
        [&](const char* key, auto& field) {
            const auto it = json.find(key);
            if (it != json.end()) readable = readable && ReadNumber(*it, field);
        },
        record);
    if (!readable) return std::nullopt;
    return record;
}
