#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/DataFolder.h"

namespace engine {

// The key-value preference store: int, float and string keys, each kind its own namespace as on the
// device. Every change is written at once (atomically, through the data folder).
class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    explicit Preferences(const DataFolder& folder);

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();

private:
    void load();
    void save() const;

    const DataFolder& folder_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace engine
