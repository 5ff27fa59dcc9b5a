#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

// The root of a group of widgets. A renderer draws a canvas's widgets only while the canvas is enabled
// (Component::setEnabled) and its object is active.
class Canvas : public Component {
public:
    float scaleFactor = 1.0f;  // the widgets' scale on the screen
    std::shared_ptr<Component> clone() const override { return std::make_shared<Canvas>(*this); }
};

}  // namespace engine
