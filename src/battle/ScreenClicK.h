#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Tap markers of the interface: a marker copied at a screen point, gone a second later.
class ScreenClicK : public engine::Component {
public:
    static constexpr double kMarkerLife = 1.0;

    engine::ObjectHandle ClickLock;         // the marker template, set in the scene
    engine::ObjectHandle ClickLock_Parent;  // the rectangle the markers go under

    void Clone_ClickLock(glm::vec3 point);
};
