#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The fields of one JSON object, read by key. A read gives the fallback when the key is absent and throws
// std::runtime_error naming the key when its value has another shape. Every key asked for is remembered,
// so the reader can name the keys nobody read (a misspelt setting, say).
//
// Types read: bool, int, float, double, std::string, std::vector<std::string>, glm::vec3 ([x, y, z]) and
// glm::vec4 (a colour, [r, g, b] or [r, g, b, a]).
class JsonFields {
public:
    // Throws when `object` is not a JSON object; `object` must outlive the fields.
    explicit JsonFields(const nlohmann::json& object);

    bool has(std::string_view key) const;
    template <class T>
    T read(std::string_view key, T fallback) const;
    // An object of names to values, such as {"Idle": 1.5, "Walk": 0.8}, in key order.
    template <class T>
    std::vector<std::pair<std::string, T>> readMap(std::string_view key) const;
    // An array of objects.
    std::vector<JsonFields> readObjects(std::string_view key) const;
    // The keys of the object that no read asked for, in key order.
    std::vector<std::string> unreadKeys() const;

private:
    const nlohmann::json* find(std::string_view key) const;

    const nlohmann::json* object_;
    mutable std::set<std::string, std::less<>> read_;
};

}  // namespace engine
