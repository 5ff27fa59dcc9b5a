#pragma once

#include <algorithm>
#include <glm/glm.hpp>

namespace engine {

// Where the engine's screen (Engine::screenSize, pixels from the bottom left) lies in a window of another
// size (pixels from the top left): scaled to fit, kept in proportion and centred, with bars at the sides.
struct WindowViewport {
    glm::vec2 screen{1080.0f, 1920.0f};
    glm::vec2 window{540.0f, 960.0f};

    float scale() const { return std::min(window.x / screen.x, window.y / screen.y); }
    glm::vec2 offset() const { return (window - screen * scale()) * 0.5f; }

    glm::vec2 toWindow(const glm::vec2& point) const {
        return offset() + glm::vec2(point.x, screen.y - point.y) * scale();
    }
    glm::vec2 toScreen(const glm::vec2& windowPoint) const {
        const glm::vec2 p = (windowPoint - offset()) / scale();
        return {p.x, screen.y - p.y};
    }
};

}  // namespace engine
