#pragma once

#include <memory>

#include "engine/core/Component.h"

// An invisible cover: its button off, its image clear and letting touches through.
class Mist : public engine::Component {
public:
    void started() override;
    std::shared_ptr<Component> clone() const override { return std::make_shared<Mist>(); }
};
