/*
 * Scales up to five background objects by one common factor taken from the screen's aspect ratio.
 */
#include "ui/UIFit.h"

#include <algorithm>

#include "engine/core/Engine.h"

void UIFit::created() {
    Fit();
}

void UIFit::Fit() {
    const glm::vec2 screen = engine().screenSize();
    // A 1080 by 2400 screen gives 0.5625 / 0.45 = 1.25; at 16:9 or wider the factor stays 1.
    const float scale = std::max(0.5625f / (screen.x / screen.y), 1.0f);
    const engine::ObjectHandle* backgrounds[] = {&BG_01, &BG_02, &BG_03, &BG_04, &BG_05};
    for (size_t i = 0; i < originalScales_.size(); ++i) {
        engine::GameObject* background = backgrounds[i]->get();
        if (!background) continue;
        if (!originalScales_[i]) originalScales_[i] = background->transform().localScale();
        background->transform().setLocalScale(*originalScales_[i] * scale);
    }
}
