/*
 * Gates clicks on acceptsInput and clones by copying the whole button, then dropping the copied
 * handlers.
 */
#include "engine/Button.h"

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

}  // namespace engine
