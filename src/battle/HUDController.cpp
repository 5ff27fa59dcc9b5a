/*
 * Looks up the panel's description once at start and lets the screen replay the panel's animation
 * or blank its texts. The number in type selects both the text id and the animation state.
 */
#include "battle/HUDController.h"

#include <stdexcept>

#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "ui/Widgets.h"

namespace {

const char* DescId(int type) {
    switch (type) {
        case 1:
            return "achievementHUD";
        case 2:
            return "airshipHUD";
        case 3:
            return "AliensHUD";
        default:
            return nullptr;
    }
}

}  // namespace

void HUDController::started() {
    const char* id = DescId(type);
    // An unknown type or a missing text table leaves desc as it was.
    if (!id || !ReadTextConfig::_instance) return;
    try {
        desc = ReadTextConfig::_instance->GetText("Achievement", id);
    } catch (const std::out_of_range&) {
        // A missing text is logged and startup goes on.
        engine::Log::error(std::string("HUDController: no text Achievement/") + id);
    }
}

void HUDController::ShowHUD() {
    if (auto* animator = gameObject().getComponent<engine::Animator>())
        animator->Play("HUDLoop" + std::to_string(type), 0, 0);
}

void HUDController::ClearHUD() {
    SetText(hudTxt, "");
    SetText(hudTxt2, "");
}
