/*
 * Turns SDL events into presses, moves, releases and keys for the engine, and keeps the quit and
 * background flags that the frame loop reads. A press opens a drag that lasts until the button is
 * released or the app goes away, and the last converted point is kept for that second case.
 */
#include "engine/window/WindowInput.h"

#include <optional>

#include "engine/core/Engine.h"

namespace engine {
namespace {

std::optional<Key> keyOf(SDL_Keycode code) {
    // Counts from the first letter, so SDLK_c gives Key::A + 2; this needs the letters of Key to
    // be in alphabetical order without gaps.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code == SDLK_SPACE) return Key::Space;
    if (code == SDLK_ESCAPE) return Key::Escape;
    return std::nullopt;
}

}  // namespace

void WindowInput::setBackground(Engine& engine, bool background) {
    // Minimising can bring both a focus loss and a minimise event; the second changes nothing.
    if (background == background_) return;
    background_ = background;
    // The finger leaves with the app.
    if (background && pressed_) {
        // No mouse position comes with these events, so the last point is used, and the release
        // reaches the engine before the pause.
        pressed_ = false;
        engine.input().release(last_.x, last_.y);
    }
    engine.setApplicationPaused(background);
}

void WindowInput::handle(const SDL_Event& event, Engine& engine, const WindowViewport& viewport) {
    const auto screenPoint = [this, &viewport](int x, int y) {
        last_ = viewport.toScreen({static_cast<float>(x), static_cast<float>(y)});
        return last_;
    };
    switch (event.type) {
        case SDL_QUIT:
            quitting_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) break;
            pressed_ = true;
            {
                const glm::vec2 p = screenPoint(event.button.x, event.button.y);
                engine.input().press(p.x, p.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement without a held button is not a drag and leaves last_ alone.
            if (!pressed_) break;
            {
                const glm::vec2 p = screenPoint(event.motion.x, event.motion.y);
                engine.input().move(p.x, p.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A button let go after the background has already released the finger is ignored, so
            // one press gives one release.
            if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
            pressed_ = false;
            {
                const glm::vec2 p = screenPoint(event.button.x, event.button.y);
                engine.input().release(p.x, p.y);
            }
            break;
        case SDL_KEYDOWN:
            // Holding a key down makes SDL repeat the event; the engine gets the first one.
            if (event.key.repeat) break;
            if (const auto key = keyOf(event.key.keysym.sym)) engine.input().pressKey(*key);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quitting_ = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    setBackground(engine, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    setBackground(engine, false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
