#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"

// Scrolls a beam line's texture: uvSpeed texture widths a second, with the game's time.
class LineRenderAnim : public engine::Component {
public:
    int uvSpeed = 3;
    glm::vec2 mainTexOffset{0.0f};  // the line material's texture offset of "_MainTex"

    void update(float deltaTime) override;
    std::shared_ptr<engine::Component> clone() const override;

    void UVOffset(float offset);
};
