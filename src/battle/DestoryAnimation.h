#pragma once

#include <memory>

#include "engine/core/Component.h"

// Lets an animation's end remove its object.
class DestoryAnimation : public engine::Component {
public:
    void DestoryThisAnimation();
    std::shared_ptr<Component> clone() const override { return std::make_shared<DestoryAnimation>(); }
};
