#pragma once

#include <glm/glm.hpp>

namespace engine {

// A rectangle of the screen, in pixels from its bottom left corner; its edges count as inside.
struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    bool contains(const glm::vec2& point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
};

}  // namespace engine
