#pragma once

#include <functional>
#include <memory>

#include "engine/Handlers.h"
#include "engine/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    void onClick(std::function<void()> handler) { clickHandlers_.add(std::move(handler)); }
    void clearClickHandlers() { clickHandlers_.clear(); }
    // Runs the click handlers, in the order added, when the button accepts input; false when it does not.
    bool click();

    // The copy keeps the settings but no handlers: the code that makes a copy wires its own.
    std::shared_ptr<Component> clone() const override;

private:
    Handlers<> clickHandlers_;
};

}  // namespace engine
