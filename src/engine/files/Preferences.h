#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/files/DataFolder.h"

namespace engine {

// The key-value preference store: int, float and string keys, each kind its own namespace as on the
// device. Changes are kept in memory and written by flush() (atomically, through the data folder), once
// however many changed since the last one, and only when the content differs from what the file holds:
// the engine flushes at the end of every frame, when the app goes to the background and when it ends; a
// store of its own flushes when it is destroyed.
class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    explicit Preferences(const DataFolder& folder);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the changes made since the last flush, if any.
    void flush();

private:
    void load();
    // Sets the key unless it holds the value already; `valueText` is the value's text for the check that
    // the file can hold it (empty for a number).
    template <class Map, class Value>
    void set(Map& map, std::string_view key, Value&& value, std::string_view valueText);

    const DataFolder& folder_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> strings_;
    bool changed_ = false;
    // The text the file holds as far as this store knows: what it loaded or last wrote.
    std::string written_;
};

}  // namespace engine
