#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An immediate-mode label over everything: drawn in the frame in which it was given.
struct OverlayLabel {
    std::string text;
    glm::vec2 position{0.0f};  // its rectangle's top left, in pixels from the screen's top left
    glm::vec2 size{0.0f};
    int fontSize = 14;
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
};

// The debug overlay: components give their labels every frame; a renderer draws those of the frame. The
// labels are kept from frame to frame, so a steady frame allocates nothing.
class Overlay {
public:
    void label(int64_t frame, std::string_view text, glm::vec2 position, glm::vec2 size, int fontSize,
               const glm::vec4& color);
    // The labels given in `frame`, in order.
    std::span<const OverlayLabel> labels(int64_t frame) const {
        return frame == frame_ ? std::span<const OverlayLabel>(labels_.data(), count_)
                               : std::span<const OverlayLabel>{};
    }

private:
    std::vector<OverlayLabel> labels_;  // the first count_ are this frame's
    size_t count_ = 0;
    int64_t frame_ = -1;
};

}  // namespace engine
