/*
 * Sets the main canvas's scale factor from the screen size and logs it.
 */
#include "ui/CavasScalerContrller.h"

#include "data/NumberText.h"
#include "engine/widgets/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void CavasScalerContrller::created() {
    GetCur_scaleFactor();
}

void CavasScalerContrller::GetCur_scaleFactor() {
    auto* canvas = engine::componentOf<engine::Canvas>(Canvas_main);
    if (!canvas) return;
    const glm::vec2 screen = engine().screenSize();
    // A 1080 by 1440 screen has ratio 1.33, so the factor becomes 810 / 1242 * 1.73, about 1.13.
    if (screen.y / screen.x < 1.775f) canvas->scaleFactor = screen.y * 0.5625f / 1242.0f * 1.73f;
    engine::Log::info("Canvas_main.scaleFactor = " + GeneralNumberText(canvas->scaleFactor));
}
