#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace engine {

// A sound by resource path. Nothing is decoded: the audio backend is silent, and a clip is only its path
// and its length in seconds, which callers may set from their own data.
struct AudioClip {
    static constexpr double kDefaultLength = 1.0;

    std::string path;
    double length = kDefaultLength;

    // The clip whose file Resources::locate finds for `path` or for `path` + ".wav"; nothing (and a
    // warning) when there is none.
    static std::optional<AudioClip> load(const Resources& resources, std::string_view path);
};

}  // namespace engine
