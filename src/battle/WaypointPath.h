#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

// An authored flight path: its points in world space, in flight order.
class WaypointPath : public engine::Component {
public:
    std::vector<glm::vec3> waypoints;

    std::shared_ptr<engine::Component> clone() const override {
        return std::make_shared<WaypointPath>(*this);
    }
};
