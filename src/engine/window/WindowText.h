#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/window/WindowFonts.h"

namespace engine {

// Draws UTF-8 text with the window's fonts (the Chinese one for text with Chinese characters). Each string
// is rendered once, in white, and kept as a texture tinted at each draw; strings not drawn for a while
// are let go.
class WindowText {
public:
    WindowText(SDL_Renderer* renderer, WindowFonts fonts);
    ~WindowText();
    WindowText(const WindowText&) = delete;
    WindowText& operator=(const WindowText&) = delete;

    // Font size in window pixels; a change renders the strings anew.
    void setPixelSize(int pixels);
    // Draws `text` with its top left at `at`; gives its size (zero when there is no font for it).
    glm::vec2 draw(std::string_view text, const glm::vec2& at, const glm::vec4& color);
    // Once a frame: lets go of the strings not drawn in the last frames.
    void endFrame();
    size_t cachedCount() const { return cache_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int64_t lastDrawn = 0;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    void closeFonts();
    void clear();
    const Entry* entry(std::string_view text);

    SDL_Renderer* renderer_;
    WindowFonts files_;
    bool ttfReady_ = false;
    int pixels_ = 0;
    TTF_Font* latin_ = nullptr;
    TTF_Font* chinese_ = nullptr;
    int64_t frame_ = 0;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> cache_;
};

}  // namespace engine
