#pragma once

#include <memory>

#include "engine/core/Component.h"

// Flickers its image: from a random alpha up to 1 and down to 0.4, then back, for ever.
class Shake : public engine::Component {
public:
    void started() override;
    std::shared_ptr<Component> clone() const override { return std::make_shared<Shake>(); }
};
