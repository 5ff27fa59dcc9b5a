#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

// The frame-rate overlay: frames counted over each refresh interval of real time, drawn as a label at the
// top left every frame.
class Fps_Display : public engine::Component {
public:
    float UpdateInterval = 0.1f;  // seconds of real time between refreshes
    int FontSize = 40;
    glm::vec4 TextColor{0.0f, 0.0f, 0.0f, 1.0f};

    void created() override;
    void update(float deltaTime) override;
    float Fps() const { return fps_; }

private:
    double lastRefresh_ = 0;
    int frames_ = 0;
    float fps_ = 0;
    std::string text_;
};
