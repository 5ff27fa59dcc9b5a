#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"

// The JSON form of saved records:
// - a record is an object with one key per public field, named as the field, in declaration order
//   (SAVE_JSON_RECORD below writes both directions from one field list);
// - enumerations are their integers, lists are arrays (nlohmann's own mapping);
// - a date-time is its local text with milliseconds, "YYYY-MM-DD HH:MM:SS.fff";
// - a dictionary keyed by integers (a record's field or a whole file) is an object whose member names are
//   the decimal keys;
// - reading starts from the record's current values: each key present overwrites its field, a missing key
//   or a null value keeps it, unknown keys are ignored. A value of the wrong type throws.
// Records are written through the ordered type (Json), so keys keep their order, and read through the
// plain one (ReadJson), whose lookups do not grow with the size of the object.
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
using ReadJson = nlohmann::json;

template <class T>
Json write(const T& value) {
    return Json(value);
}

template <class V>
Json write(const std::map<int, V>& dictionary) {
    Json object = Json::object();
    // The keys are unique: appended, not looked up one by one.
    auto& members = object.get_ref<Json::object_t&>();
    for (const auto& [key, value] : dictionary) members.emplace_back(std::to_string(key), write(value));
    return object;
}

// The text of write(value).dump(), byte for byte, written straight into a string instead of through the
// tree: what a save writes. Values with no direct form here (floats, strings with anything but printable
// ASCII, types of their own to_json) are written by the library as before.
template <class T>
std::string dump(const T& value);

// What the library writes for Json(value).
template <class T>
void appendConverted(std::string& out, const T& value);

// What the library writes for write(value).
template <class T>
void appendWritten(std::string& out, const T& value) {
    appendConverted(out, value);
}

template <class V>
void appendWritten(std::string& out, const std::map<int, V>& dictionary) {
    out += '{';
    for (const auto& [key, value] : dictionary) {
        out += '"';
        out += std::to_string(key);
        out += "\":";
        appendWritten(out, value);
        out += ',';
    }
    if (out.back() == ',') out.pop_back();
    out += '}';
}

inline void appendString(std::string& out, std::string_view text) {
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) {
        out += Json(std::string(text)).dump();  // escapes, and refuses what is not UTF-8
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

// A record of SAVE_JSON_RECORD: "<field>":<value>, for one field.
template <class T>
void appendField(std::string& out, std::string_view name, const T& value) {
    out += '"';
    out += name;
    out += "\":";
    appendWritten(out, value);
    out += ',';
}

template <class T>
constexpr bool kPlainInteger =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, signed char> && !std::is_same_v<T, unsigned char> && !std::is_same_v<T, char8_t> &&
    !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::bool_constant<!std::is_same_v<T, bool>> {};

template <class T>
void appendConverted(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        // As the library does: the underlying value as a signed 64-bit integer.
        appendConverted(out, static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (kPlainInteger<T>) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    } else if constexpr (std::is_same_v<T, std::string>) {
        appendString(out, value);
    } else if constexpr (std::is_same_v<T, engine::DateTime>) {
        appendString(out, value.toTextMillis());
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (const auto& item : value) {
            appendConverted(out, item);
            out += ',';
        }
        if (out.back() == ',') out.pop_back();
        out += ']';
    } else if constexpr (requires { saveJsonAppend(out, value); }) {
        saveJsonAppend(out, value);
    } else {
        out += Json(value).dump();
    }
}

template <class T>
std::string dump(const T& value) {
    std::string out;
    appendWritten(out, value);
    return out;
}

inline void requireObject(const ReadJson& json) {
    if (!json.is_object())
        throw std::invalid_argument(std::string("expected an object, found ") + json.type_name());
}

template <class T>
void read(const ReadJson& json, T& value);
template <class V>
void read(const ReadJson& json, std::map<int, V>& dictionary);
template <class T>
void read(const ReadJson& json, std::vector<T>& list);

// An integer (or an enumeration's number) comes from a JSON integer within its range, a float from a JSON
// number within its range: anything else is not the record, rather than a value out of nowhere.
template <class T>
void readNumber(const ReadJson& json, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number())
            throw std::invalid_argument(std::string("expected a number, found ") + json.type_name());
        const double number = json.get<double>();
        if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<T>::max())))
            throw std::out_of_range("number out of range");
        value = static_cast<T>(number);
    } else {
        if (!json.is_number_integer())
            throw std::invalid_argument(std::string("expected an integer, found ") + json.type_name());
        const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<uint64_t>())
                                                    : std::in_range<T>(json.get<int64_t>());
        if (!fits) throw std::out_of_range("integer out of range");
        value = json.is_number_unsigned() ? static_cast<T>(json.get<uint64_t>())
                                          : static_cast<T>(json.get<int64_t>());
    }
}

template <class T>
void read(const ReadJson& json, T& value) {
    if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        readNumber(json, number);
        value = static_cast<T>(number);
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        readNumber(json, value);
    } else {
        json.get_to(value);
    }
}

template <class T>
void read(const ReadJson& json, std::vector<T>& list) {
    if (!json.is_array())
        throw std::invalid_argument(std::string("expected a list, found ") + json.type_name());
    std::vector<T> loaded(json.size());
    for (size_t i = 0; i < loaded.size(); ++i) read(json[i], loaded[i]);
    list = std::move(loaded);
}

template <class V>
void read(const ReadJson& json, std::map<int, V>& dictionary) {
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
void readIfPresent(const ReadJson& json, std::string_view name, T& field) {
    const auto it = json.find(name);
    if (it != json.end() && !it->is_null()) read(*it, field);
}

// Parses a saved text into `record`: false (the record untouched) for the literal null; throws on a text
// that is not JSON or not the record, also leaving the record untouched.
template <class T>
bool parseRecord(std::string_view text, T& record) {
    const auto json = ReadJson::parse(text);
    if (json.is_null()) return false;
    T loaded = record;
    read(json, loaded);
    record = std::move(loaded);
    return true;
}

}  // namespace savejson

#define SAVE_JSON_WRITE_FIELD(field) json[#field] = savejson::write(record.field);
#define SAVE_JSON_APPEND_FIELD(field) savejson::appendField(out, #field, record.field);
#define SAVE_JSON_READ_FIELD(field) savejson::readIfPresent(json, #field, record.field);

// Defines to_json over nlohmann::ordered_json and from_json over nlohmann::json of a record from its field
// list, given in declaration order, and the same text written directly (savejson::dump). Use it next to
// the record, in the record's namespace.
#define SAVE_JSON_RECORD(Type, ...)                                                    \
    inline void to_json(nlohmann::ordered_json& json, const Type& record) {            \
        json = nlohmann::ordered_json::object();                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SAVE_JSON_WRITE_FIELD, __VA_ARGS__))  \
    }                                                                                  \
    inline void saveJsonAppend(std::string& out, const Type& record) {                 \
        out += '{';                                                                    \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SAVE_JSON_APPEND_FIELD, __VA_ARGS__)) \
        out.back() = '}';                                                              \
    }                                                                                  \
    inline void from_json(const nlohmann::json& json, Type& record) {                  \
        savejson::requireObject(json);                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SAVE_JSON_READ_FIELD, __VA_ARGS__))   \
    }
