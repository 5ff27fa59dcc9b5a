#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// A scrolling window over a content object: the normalised position is (0, 0) at the bottom left of the
// content and (1, 1) at its top right.
class ScrollView : public Component {
public:
    ObjectHandle content;

    glm::vec2 normalizedPosition() const { return normalizedPosition_; }
    // Clamped to [0, 1] on each axis.
    void setNormalizedPosition(glm::vec2 position);

    // The copy keeps the position but not the content, which may lie outside the copied tree: the code
    // that makes a copy sets it.
    std::shared_ptr<Component> clone() const override;

private:
    glm::vec2 normalizedPosition_{0.0f, 1.0f};
};

}  // namespace engine
