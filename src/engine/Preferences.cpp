/*
 * Holds preferences in three typed maps and mirrors them to one JSON file. The constructor fills
 * the maps from the file. Getters then read the maps alone, while a setter or delete changes them
 * and rewrites the whole file before returning. Setters test their input first, because a single
 * value that JSON cannot hold would spoil the file for all the other keys.
 */
#include "engine/Preferences.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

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

}  // namespace

Preferences::Preferences(const DataFolder& folder) : folder_(folder) {
    load();
}

void Preferences::load() {
    const auto text = folder_.read(kFileName);
    // With no stored text the maps stay empty, and nothing is written until the first change.
    if (!text) return;
    try {
        const auto json = nlohmann::json::parse(*text);
        // at() throws when a section is absent, so a file lacking one of the three counts as
        // unreadable as a whole.
        ints_ = json.at("ints").get<decltype(ints_)>();
        floats_ = json.at("floats").get<decltype(floats_)>();
        strings_ = json.at("strings").get<decltype(strings_)>();
    } catch (const std::exception& e) {
        // A failure in "strings" comes after the other two maps were filled; clearing all three
        // avoids a half-loaded store.
        ints_.clear();
        floats_.clear();
        strings_.clear();
        // The next save() writes under the same name, so the unreadable text has to be put aside
        // now.
        const auto aside = folder_.keepAside(kFileName);
        Log::error(std::string("unreadable preference store, starting empty (") + e.what() + "); kept as " +
                   aside.value_or("<not kept>"));
    }
}

void Preferences::save() const {
    const nlohmann::json json = {{"ints", ints_}, {"floats", floats_}, {"strings", strings_}};
    folder_.write(kFileName, json.dump());
}

int Preferences::getInt(std::string_view key, int fallback) const {
    // The maps compare with std::less<>, so a string_view is looked up without building a
    // std::string.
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

void Preferences::setInt(std::string_view key, int value) {
    if (!storable(key, "")) return;
    ints_.insert_or_assign(std::string(key), value);
    save();
}

void Preferences::setFloat(std::string_view key, float value) {
    // JSON has no NaN or infinity: saved as null, it would make the whole file unreadable.
    if (!std::isfinite(value)) {
        Log::error("preference " + std::string(key) + " not set: " + std::to_string(value) +
                   " is not a finite number");
        return;
    }
    if (!storable(key, "")) return;
    floats_.insert_or_assign(std::string(key), value);
    save();
}

void Preferences::setString(std::string_view key, std::string_view value) {
    if (!storable(key, value)) return;
    strings_.insert_or_assign(std::string(key), std::string(value));
    save();
}

void Preferences::deleteKey(std::string_view key) {
    // Setting a key in one map leaves the others alone, so the same key can sit in all three and
    // each must be tried.
    if (auto it = ints_.find(key); it != ints_.end()) ints_.erase(it);
    if (auto it = floats_.find(key); it != floats_.end()) floats_.erase(it);
    if (auto it = strings_.find(key); it != strings_.end()) strings_.erase(it);
    save();
}

void Preferences::deleteAll() {
    ints_.clear();
    floats_.clear();
    strings_.clear();
    save();
}

}  // namespace engine
