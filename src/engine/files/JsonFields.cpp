/*
 * Turns the values of a parsed JSON object into typed C++ values, with errors that name the key.
 * Reads look the key up through find(), which also notes it as asked for, and convert() checks a
 * value's shape before taking it. unreadKeys() compares the object with those notes, so it tells
 * something only after all the reads are done.
 */
#include "engine/files/JsonFields.h"

#include <glm/glm.hpp>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace engine {
namespace {

std::runtime_error wrongShape(std::string_view key, std::string_view expected) {
    return std::runtime_error("\"" + std::string(key) + "\" must be " + std::string(expected));
}

// `min` to `max` numbers of an array.
std::vector<float> numbers(const nlohmann::json& value, std::string_view key, size_t min, size_t max,
                           std::string_view expected) {
    // The count is checked here, so callers may index up to `min` without a check of their own.
    if (!value.is_array() || value.size() < min || value.size() > max) throw wrongShape(key, expected);
    std::vector<float> out;
    for (const auto& item : value) {
        if (!item.is_number()) throw wrongShape(key, expected);
        out.push_back(item.get<float>());
    }
    return out;
}

// The branch is chosen at compile time by T; a type without a branch stops at the static_assert in
// the last one.
template <class T>
T convert(const nlohmann::json& value, std::string_view key) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) throw wrongShape(key, "true or false");
        return value.get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        // A number written with a fraction, even 1.0, is held as floating point and refused.
        if (!value.is_number_integer()) throw wrongShape(key, "a whole number");
        // Taken wide first, so that 3000000000 is seen as itself and refused instead of being
        // narrowed to another int.
        const auto wide = value.get<int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
            throw wrongShape(key, "a whole number in the range of int");
        return static_cast<int>(wide);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Whole numbers pass too: 2 reads as 2.0.
        if (!value.is_number()) throw wrongShape(key, "a number");
        return value.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) throw wrongShape(key, "a string");
        return value.get<std::string>();
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        if (!value.is_array()) throw wrongShape(key, "an array of strings");
        std::vector<std::string> out;
        for (const auto& item : value) {
            if (!item.is_string()) throw wrongShape(key, "an array of strings");
            out.push_back(item.get<std::string>());
        }
        return out;
    } else if constexpr (std::is_same_v<T, glm::vec3>) {
        const auto v = numbers(value, key, 3, 3, "an array of 3 numbers");
        return {v[0], v[1], v[2]};
    } else {
        static_assert(std::is_same_v<T, glm::vec4>);
        const auto v = numbers(value, key, 3, 4, "a colour, an array of 3 or 4 numbers");
        // Without a fourth number alpha is 1: [1, 0, 0] gives (1, 0, 0, 1).
        return {v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
    }
}

}  // namespace

JsonFields::JsonFields(const nlohmann::json& object) : object_(&object) {
    if (!object.is_object())
        throw std::runtime_error("expected an object, found " + std::string(object.type_name()));
}

const nlohmann::json* JsonFields::find(std::string_view key) const {
    // Noted before the lookup, so an absent key counts as asked for as well; `read_` is mutable
    // because the reads are const.
    read_.emplace(key);
    const auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

bool JsonFields::has(std::string_view key) const {
    // Goes past find() on purpose of the notes: a key only tested here still shows up in
    // unreadKeys().
    return object_->contains(key);
}

template <class T>
T JsonFields::read(std::string_view key, T fallback) const {
    const auto* value = find(key);
    // The fallback is for an absent key only; one present with null reaches convert() and throws.
    return value ? convert<T>(*value, key) : fallback;
}

template <class T>
std::vector<std::pair<std::string, T>> JsonFields::readMap(std::string_view key) const {
    std::vector<std::pair<std::string, T>> out;
    const auto* value = find(key);
    if (!value) return out;
    if (!value->is_object()) throw wrongShape(key, "an object");
    // Errors name the inner entry too: a string under "Walk" in "speeds" is reported as
    // "speeds.Walk". Only the outer key is noted as read.
    for (const auto& [name, item] : value->items())
        out.emplace_back(name, convert<T>(item, std::string(key) + "." + name));
    return out;
}

std::vector<JsonFields> JsonFields::readObjects(std::string_view key) const {
    std::vector<JsonFields> out;
    const auto* value = find(key);
    if (!value) return out;
    if (!value->is_array()) throw wrongShape(key, "an array of objects");
    for (const auto& item : *value) {
        if (!item.is_object()) throw wrongShape(key, "an array of objects");
        // Each element gets its own notes and points into the same JSON, so unreadKeys() must be
        // asked of each one, while that JSON still lives.
        out.emplace_back(item);
    }
    return out;
}

std::vector<std::string> JsonFields::unreadKeys() const {
    std::vector<std::string> out;
    for (const auto& [key, value] : object_->items())
        if (!read_.contains(key)) out.push_back(key);
    return out;
}

// The templates are defined in this file, so other files can link only to the types listed here. A
// new type needs a line here and, if convert() lacks it, a branch there.
template bool JsonFields::read(std::string_view, bool) const;
template int JsonFields::read(std::string_view, int) const;
template float JsonFields::read(std::string_view, float) const;
template double JsonFields::read(std::string_view, double) const;
template std::string JsonFields::read(std::string_view, std::string) const;
template std::vector<std::string> JsonFields::read(std::string_view, std::vector<std::string>) const;
template glm::vec3 JsonFields::read(std::string_view, glm::vec3) const;
template glm::vec4 JsonFields::read(std::string_view, glm::vec4) const;
template std::vector<std::pair<std::string, bool>> JsonFields::readMap(std::string_view) const;
template std::vector<std::pair<std::string, double>> JsonFields::readMap(std::string_view) const;

}  // namespace engine
