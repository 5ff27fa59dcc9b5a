#pragma once

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

// The JSON form of saved records:
// - a record is an object with one key per public field, named as the field, in declaration order
//   (SAVE_JSON_RECORD below writes both directions from one field list);
// - enumerations are their integers, lists are arrays (nlohmann's own mapping);
// - a date-time is its local text with milliseconds, "YYYY-MM-DD HH:MM:SS.fff";
// - a dictionary keyed by integers (a record's field or a whole file) is an object whose member names are
//   the decimal keys;
// - reading starts from the record's current values: each key present overwrites its field, a missing key
//   or a null value keeps it, unknown keys are ignored. A value of the wrong type throws.
namespace nlohmann {
template <>
struct adl_serializer<engine::DateTime> {
    template <class Json>
    static void to_json(Json& json, const engine::DateTime& time) {
        json = time.toTextMillis();
    }
    template <class Json>
    static void from_json(const Json& json, engine::DateTime& time) {
        const auto& text = json.template get_ref<const typename Json::string_t&>();
        const auto parsed = engine::DateTime::parse(text);
        if (!parsed) throw std::invalid_argument("\"" + text + "\" is not a date-time");
        time = *parsed;
    }
};
}  // namespace nlohmann

namespace savejson {

using Json = nlohmann::ordered_json;

template <class T>
Json write(const T& value) {
    return Json(value);
}

template <class V>
Json write(const std::map<int, V>& dictionary) {
    Json object = Json::object();
    for (const auto& [key, value] : dictionary) object[std::to_string(key)] = write(value);
    return object;
}

inline void requireObject(const Json& json) {
    if (!json.is_object())
        throw std::invalid_argument(std::string("expected an object, found ") + json.type_name());
}

template <class T>
void read(const Json& json, T& value) {
    json.get_to(value);
}

template <class V>
void read(const Json& json, std::map<int, V>& dictionary) {
    requireObject(json);
    std::map<int, V> loaded;
    for (const auto& [name, item] : json.items()) {
        int key = 0;
        const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), key);
        if (error != std::errc() || end != name.data() + name.size())
            throw std::invalid_argument("dictionary key \"" + name + "\" is not an integer");
        read(item, loaded[key]);
    }
    dictionary = std::move(loaded);
}

// Overwrites `field` with json[name] when that member is present and not null.
template <class T>
void readIfPresent(const Json& json, std::string_view name, T& field) {
    const auto it = json.find(name);
    if (it != json.end() && !it->is_null()) read(*it, field);
}

// Parses a saved text into `record`: false (the record untouched) for the literal null; throws on a text
// that is not JSON or not the record, also leaving the record untouched.
template <class T>
bool parseRecord(std::string_view text, T& record) {
    const auto json = Json::parse(text);
    if (json.is_null()) return false;
    T loaded = record;
    read(json, loaded);
    record = std::move(loaded);
    return true;
}

}  // namespace savejson

#define SAVE_JSON_WRITE_FIELD(field) json[#field] = savejson::write(record.field);
#define SAVE_JSON_READ_FIELD(field) savejson::readIfPresent(json, #field, record.field);

// Defines to_json/from_json of a record over nlohmann::ordered_json from its field list, given in
// declaration order. Use it next to the record, in the record's namespace.
#define SAVE_JSON_RECORD(Type, ...)                                                   \
    inline void to_json(nlohmann::ordered_json& json, const Type& record) {           \
        json = nlohmann::ordered_json::object();                                      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SAVE_JSON_WRITE_FIELD, __VA_ARGS__)) \
    }                                                                                 \
    inline void from_json(const nlohmann::ordered_json& json, Type& record) {         \
        savejson::requireObject(json);                                                \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SAVE_JSON_READ_FIELD, __VA_ARGS__))  \
    }
