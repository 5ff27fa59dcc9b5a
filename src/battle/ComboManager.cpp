/*
 * Shows the running count and pops a word when the count lands on a listed level. SetComboNum
 * writes the number and, on a match in kLevels, restarts the word's animation. ShowCombo and
 * CloseCombo play the canvas states, with isShow keeping repeated calls from replaying them.
 * SetComboNum does not look at isShow, so the texts change even while the counter is closed.
 */
#include "battle/ComboManager.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Text.h"
#include "ui/MainWindow_UI.h"

ComboManager* ComboManager::_intance = nullptr;

namespace {

constexpr int kComboLayer = 14;

struct ComboLevelLook {
    int combo;
    const char* word;
    float scale;
};

constexpr ComboLevelLook kLevels[] = {
    {4, "Good", 1.0f}, {8, "Great", 1.15f}, {12, "Crazy", 1.3f}, {16, "Amazing", 1.5f}};

}  // namespace

ComboManager::~ComboManager() {
    // A newer instance may have taken the pointer by now, and clearing it then would lose that
    // one.
    if (_intance == this) _intance = nullptr;
}

void ComboManager::created() {
    _intance = this;
}

void ComboManager::SetComboNum(int _combo) {
    combo = _combo;
    if (auto* text = engine::componentOf<engine::Text>(ComboNum))
        text->text = "<i>" + std::to_string(_combo) + "</i>";

    // The match is exact: 8 finds "Great", while 9 finds nothing and leaves a pop that is still
    // running alone. A count that jumps from 7 to 9 shows no word.
    const auto* level = std::ranges::find(kLevels, _combo, &ComboLevelLook::combo);
    engine::GameObject* word = ComboLevel.get();
    if (level == std::end(kLevels) || !word) return;
    if (auto* text = word->getComponent<engine::Text>()) text->text = level->word;
    // The word pops: grows from nothing, holds, shrinks away and hides. A new level cuts the last pop short.
    engine::Tweens& tweens = engine().tweens();
    // Has to come before the scale is reset, or the old sequence would go on scaling the word and
    // hide it in the middle of the new pop.
    tweens.killTweensOf(*word);
    word->setActive(true);
    word->transform().setLocalScale(glm::vec3(0.0f));
    // The whole pop lasts 0.2 + 0.5 + 0.2 = 0.9 seconds.
    tweens.sequence(*word)
        .append(tweens.scale(*word, glm::vec3(level->scale), 0.2))
        .appendInterval(0.5)
        .append(tweens.scale(*word, glm::vec3(0.0f), 0.2))
        .appendCallback([word] { word->setActive(false); });  // the sequence dies with the word
}

void ComboManager::ShowCombo() {
    if (isShow) return;
    PlayOnCanvas("ShowCombo");
    isShow = true;
}

void ComboManager::CloseCombo() {
    if (!isShow) return;
    isShow = false;
    PlayOnCanvas("CloseCombo");
}

// Without a window or its animator nothing plays, yet the callers change isShow all the same.
void ComboManager::PlayOnCanvas(const char* state) {
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (auto* canvas = window ? engine::componentOf<engine::Animator>(window->Canvas_An) : nullptr)
        canvas->Play(state, kComboLayer);
}
