#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A beam that only draws itself to whatever it points at; it deals no damage. Effect templates carry it,
// with the children "Line" and "FXef".
class XLine : public engine::Component {
public:
    engine::ObjectHandle Line;
    engine::ObjectHandle FXef;

    void created() override;
    void update(float deltaTime) override;
    std::shared_ptr<engine::Component> clone() const override;
};
