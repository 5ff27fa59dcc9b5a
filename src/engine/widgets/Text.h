#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

// A text widget: UTF-8 text, a colour (with alpha) and whether markup tags such as "<i>" or
// "<color=#ff0000>" are read as rich text rather than shown.
class Text final : public Component {
public:
    std::string text;
    glm::vec4 color{1.0f};
    bool richText = true;

    // The characters a reader sees: code points, not counting markup tags when `richText`.
    static size_t visibleLength(std::string_view text, bool richText);
    // The first `count` visible characters. With rich text every tag is kept, also those after the cut,
    // so an opened tag is still closed: reveal("<b>Hello</b>", 2, true) is "<b>He</b>".
    static std::string reveal(std::string_view text, size_t count, bool richText);

    std::shared_ptr<Component> clone() const override { return std::make_shared<Text>(*this); }
};

}  // namespace engine
