#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handlers.h"
#include "engine/widgets/ScreenRect.h"
#include "engine/widgets/Selectable.h"

namespace engine {

// The sprites a button shows by state when its look swaps sprites; an empty one keeps the normal sprite.
struct SpriteState {
    std::string highlightedSprite;
    std::string pressedSprite;
    std::string disabledSprite;
};

class Button final : public Selectable {
public:
    SpriteState spriteState;
    // Where it lies on the screen: a press there belongs to the button (Input.h). Without one the
    // pointer never reaches it.
    std::optional<ScreenRect> screenRect;

    void onClick(std::function<void()> handler) { clickHandlers_.add(std::move(handler)); }
    void clearClickHandlers() { clickHandlers_.clear(); }
    // Runs the click handlers, in the order added, when the button accepts input; false when it does not.
    bool click();
    // The sprite to show over `normal` (the image's own): disabled while it takes no input, else pressed
    // or highlighted (under the pointer).
    const std::string& stateSprite(const std::string& normal, bool pressed, bool highlighted) const;

    // The copy keeps the settings but no handlers: the code that makes a copy wires its own.
    std::shared_ptr<Component> clone() const override;

private:
    Handlers<> clickHandlers_;
};

}  // namespace engine
