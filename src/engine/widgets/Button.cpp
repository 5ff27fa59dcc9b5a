/*
 * Runs a button's click handlers and picks the sprite for its state; both ask acceptsInput()
 * first, so a button that takes no input neither clicks nor shows as pressed.
 */
#include "engine/widgets/Button.h"

namespace engine {

bool Button::click() {
    if (!acceptsInput()) return false;
    clickHandlers_.run(*this, "click");
    return true;
}

std::shared_ptr<Component> Button::clone() const {
    auto copy = std::make_shared<Button>(*this);
    copy->clearClickHandlers();
    return copy;
}

const std::string& Button::stateSprite(const std::string& normal, bool pressed, bool highlighted) const {
    // Gives back a reference, so the result lives only as long as `normal` or this button's
    // spriteState.
    const auto orNormal = [&normal](const std::string& sprite) -> const std::string& {
        return sprite.empty() ? normal : sprite;
    };
    if (!acceptsInput()) return orNormal(spriteState.disabledSprite);
    if (pressed) return orNormal(spriteState.pressedSprite);
    if (highlighted) return orNormal(spriteState.highlightedSprite);
    return normal;
}

}  // namespace engine
