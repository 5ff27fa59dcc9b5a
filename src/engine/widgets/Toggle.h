#pragma once

#include <functional>
#include <memory>

#include "engine/core/Handlers.h"
#include "engine/widgets/Selectable.h"

namespace engine {

// An on/off widget. The change handlers get the new state, only when it changes.
class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void onValueChanged(std::function<void(bool)> handler) { changeHandlers_.add(std::move(handler)); }
    void clearValueChangedHandlers() { changeHandlers_.clear(); }
    // Flips the state when the toggle accepts input; false when it does not.
    bool click();

    // The copy keeps the settings but no handlers: the code that makes a copy wires its own.
    std::shared_ptr<Component> clone() const override;

private:
    bool isOn_ = false;
    Handlers<bool> changeHandlers_;
};

}  // namespace engine
