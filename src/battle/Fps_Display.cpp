/*
 * Counts frames and, once UpdateInterval of real time has passed, divides them by the time that
 * really elapsed. Between refreshes the last text is drawn again.
 */
#include "battle/Fps_Display.h"

#include <cstdio>

#include "engine/core/Engine.h"

namespace {

const glm::vec2 kLabelAt{0.0f, 120.0f};
const glm::vec2 kLabelSize{200.0f, 200.0f};

}  // namespace

void Fps_Display::created() {
    lastRefresh_ = engine().realTime();
    text_.reserve(32);
    text_ = "FPS：0";
}

void Fps_Display::update(float) {
    ++frames_;
    const double now = engine().realTime();
    if (now - lastRefresh_ >= UpdateInterval) {
        // For example, 6 frames over 0.12 seconds give 50.0.
        fps_ = static_cast<float>(frames_ / (now - lastRefresh_));
        frames_ = 0;
        lastRefresh_ = now;
        char rate[24];
        std::snprintf(rate, sizeof rate, "%.1f", static_cast<double>(fps_));
        text_.assign("FPS：").append(rate);  // within the reserved room: no allocation
    }
    engine().overlay().label(engine().frameCount(), text_, kLabelAt, kLabelSize, FontSize, TextColor);
}
