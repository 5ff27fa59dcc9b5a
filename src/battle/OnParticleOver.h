#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"

// Ends an effect whose animation has played on: once the animator's `state` on `layer` is 1.2 times its
// length through, the parent of the animator's object goes (with it). On a root object it removes nothing.
class OnParticleOver : public engine::Component {
public:
    static constexpr float kOverAt = 1.2f;

    std::string state;
    int layer = 0;

    void update(float deltaTime) override;
    std::shared_ptr<Component> clone() const override { return std::make_shared<OnParticleOver>(*this); }
};
