#pragma once

#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Enlarges the backgrounds on screens taller than 16:9 so that they still cover the screen.
class UIFit : public engine::Component {
public:
    engine::ObjectHandle BG_01, BG_02, BG_03, BG_04, BG_05;  // any may be absent

    void created() override;
    // Scales each present background from the scale it had at the first fit, so fitting again does not
    // grow it further.
    void Fit();

private:
    std::array<std::optional<glm::vec3>, 5> originalScales_;
};
