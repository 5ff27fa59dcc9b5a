/*
 * Changes the on/off state by code or by click, storing it before the handlers run, so a handler
 * that calls isOn() sees the new state.
 */
#include "engine/widgets/Toggle.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (isOn_ == on) return;
    isOn_ = on;
    changeHandlers_.run(*this, "toggle changed", on);
}

bool Toggle::click() {
    if (!acceptsInput()) return false;
    setIsOn(!isOn_);
    return true;
}

std::shared_ptr<Component> Toggle::clone() const {
    auto copy = std::make_shared<Toggle>(*this);
    copy->clearValueChangedHandlers();
    return copy;
}

}  // namespace engine
