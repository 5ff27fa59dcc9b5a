#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "data/ReadTextConfig.h"
#include "engine/core/Log.h"

// A text of the conquest map read by `read`; a text the table lacks shows `fallback` (and logs), so the
// map still opens.
template <class Read>
std::string GuardedMapText(Read read, const std::string& fallback) {
    try {
        return read();
    } catch (const std::out_of_range& missing) {
        engine::Log::error("conquest map: " + std::string(missing.what()));
        return fallback;
    }
}

inline std::string MapText(std::string_view table, const std::string& id) {
    if (!ReadTextConfig::_instance) return id;
    return GuardedMapText([&] { return ReadTextConfig::_instance->GetText(table, id); }, id);
}
