#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/files/Resources.h"

namespace engine {

// A sound by resource path: its path and its length in seconds, which callers may set from their own data.
// The engine's audio output reads the file when it plays it.
struct AudioClip {
    static constexpr double kDefaultLength = 1.0;

    std::string path;
    double length = kDefaultLength;

    // The clip whose file Resources::locate finds for `path` or for `path` + ".wav"; nothing (and a
    // warning, the first time for that path) when there is none.
    static std::optional<AudioClip> load(const Resources& resources, std::string_view path);
};

}  // namespace engine
