#pragma once

#include <memory>

#include "engine/core/Component.h"

// Rolls its object `speed` degrees a frame about its own forward axis.
class RotateItem : public engine::Component {
public:
    float speed = -0.2f;

    void update(float deltaTime) override;
    std::shared_ptr<Component> clone() const override { return std::make_shared<RotateItem>(*this); }
};
