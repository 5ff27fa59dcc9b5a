#pragma once

#include "engine/core/Component.h"

namespace engine {

// A widget the player can press. It takes input only while interactable, enabled and active in the
// hierarchy; the headless player and tests press widgets through their click().
class Selectable : public Component {
public:
    bool interactable = true;

    bool acceptsInput() const;
};

}  // namespace engine
