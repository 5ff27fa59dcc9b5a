#pragma once

#include <SDL.h>

#include "engine/window/WindowViewport.h"

namespace engine {

class Engine;

// The window's events as the engine hears them: the left mouse button is the finger (press, drag,
// release; a held press is a long press), the letter keys, space and escape are keys, closing the window
// quits, and minimising it or leaving it for another window sends the app to the background until it
// comes back.
class WindowInput {
public:
    void handle(const SDL_Event& event, Engine& engine, const WindowViewport& viewport);

    bool quitting() const { return quitting_; }
    bool inBackground() const { return background_; }

private:
    void setBackground(Engine& engine, bool background);

    bool quitting_ = false;
    bool background_ = false;
    bool pressed_ = false;
    glm::vec2 last_{0.0f};
};

}  // namespace engine
