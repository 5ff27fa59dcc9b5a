#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The font files of the window's texts: one for Latin text and one for Chinese text, found through
// fontconfig (fc-match) or at the paths Debian's font packages use.
struct WindowFonts {
    std::optional<std::filesystem::path> latin;
    std::optional<std::filesystem::path> chinese;

    static WindowFonts find();
    // What to install when a font is missing; empty when both were found.
    std::string missing() const;
};

}  // namespace engine
