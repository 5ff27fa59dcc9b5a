#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

// Spins its object about its own axes: `speed` degrees a second, 30 about its up axis unless set.
class CustomRotation : public engine::Component {
public:
    glm::vec3 speed{0.0f, 30.0f, 0.0f};

    void update(float deltaTime) override;
    std::shared_ptr<Component> clone() const override { return std::make_shared<CustomRotation>(*this); }
};
