/*
 * Collects a frame's labels in call order; the first label with a new frame number resets count_
 * but keeps the old elements, whose string storage is then reused.
 */
#include "engine/widgets/Overlay.h"

namespace engine {

void Overlay::label(int64_t frame, std::string_view text, glm::vec2 position, glm::vec2 size, int fontSize,
                    const glm::vec4& color) {
    if (frame != frame_) {
        frame_ = frame;
        count_ = 0;
    }
    if (count_ == labels_.size()) labels_.emplace_back();
    OverlayLabel& label = labels_[count_++];
    label.text.assign(text);
    label.position = position;
    label.size = size;
    label.fontSize = fontSize;
    label.color = color;
}

}  // namespace engine
