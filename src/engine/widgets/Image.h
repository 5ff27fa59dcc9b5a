#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/widgets/ScreenRect.h"

namespace engine {

// A picture widget: a sprite by resource path, a tint colour (with alpha) and a fill amount for bars and
// gauges. Game code sets these; a renderer only reads them. An image with a screen rect is an interface
// element that touches meet (InterfaceRaycast.h) unless `raycastTarget` is off: then they go through it.
class Image final : public Component {
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    std::string material;  // the shading by name; empty: the default
    std::optional<ScreenRect> screenRect;
    bool raycastTarget = true;

    void created() override;

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void setFillAmount(float amount);

    std::shared_ptr<Component> clone() const override { return std::make_shared<Image>(*this); }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
