/*
 * Opens a timed window with one randomly drawn tip and one randomly drawn offer. ShowLayer starts
 * the timer, and both that timer and the close button end in CloseLayer. isShow lets only the
 * first of the two take effect, and on both ways it is changed before ShowJumpBtn is called.
 */
#include "rewards/ConquerFailed.h"

#include <string>

#include "battle/StageManager.h"
#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Text.h"
#include "tutorial/Guide.h"
#include "ui/MainWindow_UI.h"

ConquerFailed* ConquerFailed::_instance = nullptr;

namespace {

constexpr int kTipCount = 5;  // "string_1" to "string_5" of the section "Lost"
const char* const kAutoClose = "CloseLayer";

}  // namespace

ConquerFailed::~ConquerFailed() {
    if (_instance == this) _instance = nullptr;
}

void ConquerFailed::created() {
    _instance = this;
}

void ConquerFailed::started() {
    if (auto* close = engine::componentOf<engine::Button>(CloseBtn)) close->onClick([this] { CloseLayer(); });
}

void ConquerFailed::ShowLayer() {
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (!window || !window->is_inMainLayer) return;
    isShow = true;
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
    if (StageManager::_instance) StageManager::_instance->ShowJumpBtn();
    // A window shown again while it is still open must drop its older timer first: reopened after
    // 3 s, it would otherwise close 2 s later instead of after the full 5 s.
    cancelInvoke(kAutoClose);
    invoke(kAutoClose, kAutoCloseTime, [this] { CloseLayer(); });
    if (Guide::_instence) Guide::_instence->KillCountDown();

    engine::RandomSource& random = engine().random();
    // The upper bound is left out, so 0 to 3 gives an index of 0, 1 or 2.
    const int offer = random.rangeInt(0, static_cast<int>(offers.size()));
    for (int i = 0; i < static_cast<int>(offers.size()); ++i)
        if (engine::GameObject* object = offers[i].get()) object->setActive(i == offer);
    const std::string tip = "string_" + std::to_string(random.rangeInt(1, kTipCount + 1));
    if (auto* text = engine::componentOf<engine::Text>(tipText); text && ReadTextConfig::_instance)
        text->text = ReadTextConfig::_instance->GetText("Lost", tip);

    if (auto* animator = gameObject().getComponent<engine::Animator>())
        animator->Play("ShowConquerFailed", 0, 0);
}

void ConquerFailed::CloseLayer() {
    if (!isShow) return;
    isShow = false;
    cancelInvoke(kAutoClose);
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
    if (StageManager::_instance) StageManager::_instance->ShowJumpBtn();
}
