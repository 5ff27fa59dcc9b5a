#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// A picture widget: a sprite by resource path, a tint colour (with alpha) and a fill amount for bars and
// gauges. Game code sets these; a renderer only reads them.
class Image : public Component {
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    std::string material;  // the shading by name; empty: the default

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void setFillAmount(float amount);

    std::shared_ptr<Component> clone() const override { return std::make_shared<Image>(*this); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
