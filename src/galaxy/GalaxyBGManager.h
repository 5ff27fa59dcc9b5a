#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// A galaxy's background layers, moved each frame against the map's content, each by its own rate, for
// depth. A move of the content's pivot that keeps the content in place leaves the layers in place.
class GalaxyBGManager : public engine::Component {
public:
    std::vector<engine::ObjectHandle> bgList;
    std::vector<float> bgOffsetRate;
    bool enable = true;

    void update(float deltaTime) override;
};
