#include "engine/files/Preferences.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/files/PreferencesVersion.h"

namespace engine {
namespace {

// The file is JSON text, which holds UTF-8 only: one key or string that is not would make every later
// save throw.
bool storable(std::string_view key, std::string_view value) {
    try {
        (void)nlohmann::json::array({key, value}).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        Log::error("preference not set: its key or value is not UTF-8 text");
        return false;
    }
}

const nlohmann::json& part(const nlohmann::json& json, const char* name) {
    const auto& found = json.at(name);
    if (!found.is_object()) throw std::invalid_argument(std::string("\"") + name + "\" is not an object");
    return found;
}

void dropped(const char* kind, const std::string& key, const nlohmann::json& value, const char* holds) {
    Log::warning(std::string("preference ") + kind + " \"" + key + "\" dropped: " + value.dump() +
                 " is not " + holds);
}

// A saved number its kind cannot hold (or a null, which an older build wrote for a float it could not
// save) drops that key alone; any other type means the file is not the store.
template <class Number>
void loadNumbers(const nlohmann::json& json, const char* kind, const char* holds,
                 std::map<std::string, Number, std::less<>>& into) {
    for (auto item = json.begin(); item != json.end(); ++item) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        if (!value.is_number() && !value.is_null())
            throw std::invalid_argument(std::string("the ") + kind + " \"" + key + "\" is a " +
                                        value.type_name());
        std::optional<Number> number;
        if constexpr (std::is_integral_v<Number>) {
            if (value.is_number_unsigned()) {
                if (std::in_range<Number>(value.get<uint64_t>()))
                    number = static_cast<Number>(value.get<uint64_t>());
            } else if (value.is_number_integer()) {
                if (std::in_range<Number>(value.get<int64_t>()))
                    number = static_cast<Number>(value.get<int64_t>());
            }
        } else if (value.is_number()) {
            const double saved = value.get<double>();
            if (std::abs(saved) <= static_cast<double>(std::numeric_limits<Number>::max()))
                number = static_cast<Number>(saved);
        }
        if (number)
            into.emplace(key, *number);
        else
            dropped(kind, key, value, holds);
    }
}

// A key or string in quotes, escaped as dump() escapes valid UTF-8: quote, backslash and the control
// characters (by letter where JSON has one, else as \u00xx); every other byte as it is.
void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    static constexpr char kLetters[] = "btn\0fr";  // for 0x08 to 0x0d
    out += '"';
    size_t plain = 0;  // the first byte not copied yet
    for (size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
        out.append(text, plain, at - plain);
        plain = at + 1;
        out += '\\';
        const char letter = byte >= 0x20                   ? static_cast<char>(byte)
                            : byte >= 0x08 && byte <= 0x0d ? kLetters[byte - 0x08]
                                                           : '\0';
        if (letter != '\0') {
            out += letter;
        } else {
            out += "u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    out.append(text, plain);
    out += '"';
}

void appendValue(std::string& out, int value) {
    char digits[16];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A float is held in the JSON value as a double, and written as the library writes doubles.
void appendValue(std::string& out, float value) {
    char digits[64];
    out.append(digits,
               nlohmann::detail::to_chars(digits, digits + sizeof digits, static_cast<double>(value)));
}

void appendValue(std::string& out, const std::string& value) {
    appendQuoted(out, value);
}

// "name":{"key":value,...} in the map's order.
template <class Map>
void appendPart(std::string& out, std::string_view name, const Map& map) {
    appendQuoted(out, name);
    out += ":{";
    for (const auto& [key, value] : map) {
        appendQuoted(out, key);
        out += ':';
        appendValue(out, value);
        out += ',';
    }
    if (!map.empty()) out.pop_back();
    out += '}';
}

// The store's text: what the library's dump() gives for {"ints": ints, "floats": floats, "strings": strings}
// (its objects keep their keys in order, so "floats" comes first), made straight from the maps.
template <class Ints, class Floats, class Strings>
std::string storeText(const Ints& ints, const Floats& floats, const Strings& strings, size_t expectedSize) {
    std::string text;
    text.reserve(expectedSize);
    text += '{';
    appendPart(text, "floats", floats);
    text += ',';
    appendPart(text, "ints", ints);
    text += ',';
    appendPart(text, "strings", strings);
    text += '}';
    return text;
}

}  // namespace

Preferences::Preferences(const DataFolder& folder) : folder_(folder) {
    load();
    PreferencesVersion::changed();  // what was read from a store gone before it is not this one's
}

Preferences::~Preferences() {
    flush();
}

void Preferences::load() {
    const auto text = folder_.read(kFileName);
    if (!text) return;
    try {
        const auto json = nlohmann::json::parse(*text);
        if (!json.is_object()) throw std::invalid_argument(std::string("the store is a ") + json.type_name());
        loadNumbers(part(json, "ints"), "int", "a whole number from -2147483648 to 2147483647", ints_);
        loadNumbers(part(json, "floats"), "float", "a finite float", floats_);
        strings_ = part(json, "strings").get<decltype(strings_)>();
        written_ = *text;
    } catch (const std::exception& e) {
        ints_.clear();
        floats_.clear();
        strings_.clear();
        const auto aside = folder_.keepAside(kFileName);
        Log::error(std::string("unreadable preference store, starting empty (") + e.what() + "); kept as " +
                   aside.value_or("<not kept>"));
    }
}

void Preferences::flush() {
    if (!changed_) return;
    std::string text = storeText(ints_, floats_, strings_, written_.size() + 64);
    if (text == written_ || folder_.write(kFileName, text)) {
        written_ = std::move(text);
        changed_ = false;
    }
}

int Preferences::getInt(std::string_view key, int fallback) const {
    const auto it = ints_.find(key);
    return it == ints_.end() ? fallback : it->second;
}

float Preferences::getFloat(std::string_view key, float fallback) const {
    const auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
}

std::string Preferences::getString(std::string_view key, std::string_view fallback) const {
    const auto it = strings_.find(key);
    return it == strings_.end() ? std::string(fallback) : it->second;
}

bool Preferences::hasKey(std::string_view key) const {
    return ints_.contains(key) || floats_.contains(key) || strings_.contains(key);
}

template <class Map, class Value>
void Preferences::set(Map& map, std::string_view key, Value&& value, std::string_view valueText) {
    const auto it = map.find(key);
    // A key held with this value was storable when it was set or loaded: nothing to check or change (the
    // check builds JSON text, too dear for the setters a frame calls with unchanged values).
    if (it != map.end() && it->second == value) return;
    if (!storable(key, valueText)) return;
    if (it == map.end())
        map.emplace(std::string(key), std::forward<Value>(value));
    else
        it->second = std::forward<Value>(value);
    changed_ = true;
    PreferencesVersion::changed();
}

void Preferences::setInt(std::string_view key, int value) {
    set(ints_, key, value, "");
}

void Preferences::setFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: saved as null, it would make the whole file unreadable.
    if (!std::isfinite(value)) {
        Log::error("preference " + std::string(key) + " not set: " + std::to_string(value) +
                   " is not a finite number");
        return;
    }
    set(floats_, key, value, "");
}

void Preferences::setString(std::string_view key, std::string_view value) {
    set(strings_, key, value, value);
}

void Preferences::deleteKey(std::string_view key) {
    const auto erase = [&](auto& map) {
        const auto it = map.find(key);
        if (it == map.end()) return;
        map.erase(it);
        changed_ = true;
        PreferencesVersion::changed();
    };
    erase(ints_);
    erase(floats_);
    erase(strings_);
}

void Preferences::deleteAll() {
    if (!ints_.empty() || !floats_.empty() || !strings_.empty()) {
        changed_ = true;
        PreferencesVersion::changed();
    }
    ints_.clear();
    floats_.clear();
    strings_.clear();
}

}  // namespace engine
