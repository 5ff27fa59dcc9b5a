/*
 * Renders strings with SDL_ttf and keeps them as white textures. draw() asks entry() for a
 * texture, which is made on a miss and stamped with the current frame, then tints and copies it;
 * endFrame() advances that frame count and drops old entries. Fonts are opened only by
 * setPixelSize(), so nothing is drawn before its first call. The renderer must outlive this
 * object, which destroys textures made with it.
 */
#include "engine/window/WindowText.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int64_t kKeepFrames = 120;  // a string not drawn for this many frames is let go

// Chinese characters and punctuation, full-width forms.
bool hasChinese(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes lie in 0x80 to 0xBF, so testing every byte cannot take the middle of
        // a character for its start: 中 (E4 B8 AD) matches on its first byte.
        if (byte >= 0xE2 && byte <= 0xEF) return true;  // three-byte code points U+2000 and on
    }
    return false;
}

}  // namespace

WindowText::WindowText(SDL_Renderer* renderer, WindowFonts fonts)
    : renderer_(renderer), files_(std::move(fonts)) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Log::error(std::string("window: no text: ") + TTF_GetError());
        files_ = {};
    }
}

WindowText::~WindowText() {
    // Fonts have to be closed before TTF_Quit() shuts the library down.
    clear();
    closeFonts();
    if (ttfReady_) TTF_Quit();
}

void WindowText::closeFonts() {
    if (latin_) TTF_CloseFont(latin_);
    if (chinese_) TTF_CloseFont(chinese_);
    latin_ = chinese_ = nullptr;
}

void WindowText::clear() {
    for (auto& [text, e] : cache_) SDL_DestroyTexture(e.texture);
    cache_.clear();
}

void WindowText::setPixelSize(int pixels) {
    pixels = std::max(pixels, 6);
    // An unchanged size keeps the cache, so repeated calls cost nothing.
    if (pixels == pixels_) return;
    pixels_ = pixels;
    clear();
    closeFonts();
    if (files_.latin) latin_ = TTF_OpenFont(files_.latin->c_str(), pixels);
    if (files_.chinese) chinese_ = TTF_OpenFont(files_.chinese->c_str(), pixels);
}

const WindowText::Entry* WindowText::entry(std::string_view text) {
    if (auto it = cache_.find(text); it != cache_.end()) {
        it->second.lastDrawn = frame_;
        return &it->second;
    }
    TTF_Font* font = hasChinese(text) && chinese_ ? chinese_ : (latin_ ? latin_ : chinese_);
    if (!font) return nullptr;
    const std::string key(text);
    // A failed rendering is cached too, with a null texture, so it is not retried at every draw.
    Entry made{nullptr, 0, 0, frame_};
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, key.c_str(), {255, 255, 255, 255}, 0)) {
        made.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
    }
    return &cache_.emplace(key, made).first->second;
}

glm::vec2 WindowText::draw(std::string_view text, const glm::vec2& at, const glm::vec4& color) {
    if (text.empty()) return glm::vec2(0.0f);
    const Entry* e = entry(text);
    if (!e || !e->texture) return glm::vec2(0.0f);
    const auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    SDL_SetTextureColorMod(e->texture, channel(color.r), channel(color.g), channel(color.b));
    SDL_SetTextureAlphaMod(e->texture, channel(color.a));
    const SDL_FRect to{at.x, at.y, static_cast<float>(e->width), static_cast<float>(e->height)};
    SDL_RenderCopyF(renderer_, e->texture, nullptr, &to);
    return {to.w, to.h};
}

void WindowText::endFrame() {
    ++frame_;
    // Sweeps run every 120 frames: a string last drawn in frame 0 survives the sweep at 120 and
    // goes at 240.
    if (frame_ % kKeepFrames != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastDrawn > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
