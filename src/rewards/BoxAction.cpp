/*
 * Moves the chest list between a closed height and an open height that depends on how many chests
 * are owned. update watches the count in ReadChestManage: a change rewrites the number and moves
 * the list at once, while the toggle and RefreshList slide it with a tween. _btnIsSelect holds the
 * open or closed choice, so it has to be set before the list is placed from it.
 */
#include "rewards/BoxAction.h"

#include <algorithm>
#include <cmath>

#include "battle/StageManager.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "state/ReadChestManage.h"
#include "ui/MainWindow_UI.h"
#include "ui/Widgets.h"

BoxAction* BoxAction::_instance = nullptr;

namespace {

int OwnedChests() {
    return ReadChestManage::_instance ? static_cast<int>(ReadChestManage::_instance->_chest_list.size()) : 0;
}

}  // namespace

BoxAction::~BoxAction() {
    if (_instance == this) _instance = nullptr;
}

void BoxAction::created() {
    _instance = this;
}

void BoxAction::started() {
    SetButtonState(true);
    if (auto* toggle = engine::componentOf<engine::Button>(onButton)) toggle->onClick([this] { OnButton(); });
    SetListShow(true);
}

void BoxAction::update(float) {
    const StageManager* stage = StageManager::_instance;
    // In these two stages the list is left as it is; the same holds while the main window's
    // isRemove is set.
    if (!stage || stage->state == Stage_Type::Null || stage->state == Stage_Type::Distance) return;
    if (MainWindow_UI::_MainWindow_UI && MainWindow_UI::_MainWindow_UI->isRemove) return;
    const int count = OwnedChests();
    if (count != lastCount) {
        SetText(boxNum, std::to_string(count));
        SetListStateNow(_btnIsSelect);
    }
    RefreshBoxEnable();
    // Runs on each refresh because the press areas are screen positions and must follow the list
    // as it slides.
    LayOutRows();
    lastCount = count;
    SetShown(listGO, count > 0);
    SetShown(onButton, count > 0);
}

void BoxAction::OnButton() {
    if (MainWindow_UI::_MainWindow_UI && MainWindow_UI::_MainWindow_UI->isMove) return;
    // SetButtonState stores the flipped _btnIsSelect, so the next line already reads the new
    // value.
    SetButtonState(!_btnIsSelect);
    SetListShow(_btnIsSelect);
}

// update sets the same two objects by the owned count, so once it refreshes again its choice
// replaces this one.
void BoxAction::SetShow(bool show) {
    SetShown(onButton, show);
    SetShown(listGO, show);
}

void BoxAction::RefreshList() {
    RefreshBoxEnable();
    SetButtonState(_btnIsSelect);
    SetListShow(_btnIsSelect);
}

void BoxAction::HideList() {
    RefreshBoxEnable();
    SetButtonState(false);
    if (engine::GameObject* list = listParent.get()) {
        glm::vec3 at = list->transform().localPosition();
        at.y = kClosedY;
        list->transform().setLocalPosition(at);
    }
    SetToggleInteractable(true);
}

void BoxAction::SetButtonState(bool open) {
    _btnIsSelect = open;
    if (auto* image = engine::componentOf<engine::Image>(onButton)) {
        image->sprite = open ? boxSelectImg : boxNormalImg;
        image->color = {1, 1, 1, open ? 1.0f : 0.5f};
    }
}

void BoxAction::RefreshBoxEnable() {
    const engine::GameObject* list = listParent.get();
    if (!list) return;
    const auto& icons = list->children();
    // With the limit of 10, children 1 to 9 are shown and those from 10 on hidden; setActive is
    // called only on a change.
    for (size_t i = 1; i < icons.size(); ++i) {
        const bool shown = i < static_cast<size_t>(_maxItemCount);
        if (icons[i]->activeSelf() != shown) icons[i]->setActive(shown);
    }
}

void BoxAction::LayOutRows() {
    const engine::GameObject* list = listParent.get();
    if (!list) return;
    const auto& icons = list->children();
    const float step = cellHeight + spacingY;
    // Every child takes a place, hidden ones too: with 3 children and a step of 85 the heights are
    // 255, 170 and 85.
    for (size_t i = 0; i < icons.size(); ++i) {
        // A column of rows going down from the list's top, the first row at the top.
        icons[i]->transform().setLocalPosition({0.0f, static_cast<float>(icons.size() - i) * step, 0.0f});
        const glm::vec2 at(icons[i]->transform().position());
        if (auto* button = icons[i]->getComponent<engine::Button>())
            button->screenRect =
                engine::ScreenRect{at - glm::vec2(cellHeight * 0.5f), at + glm::vec2(cellHeight * 0.5f)};
    }
}

float BoxAction::TargetY(bool open) const {
    if (!open) return kClosedY;
    // With 3 chests the result is 820 - 3 * 85 = 565. The count is capped at 10, so 12 chests give
    // 820 - 850 = -30.
    return kClosedY - static_cast<float>(std::min(OwnedChests(), _maxItemCount)) * (cellHeight + spacingY);
}

void BoxAction::SetToggleInteractable(bool interactable) {
    if (auto* toggle = engine::componentOf<engine::Button>(onButton)) toggle->interactable = interactable;
}

void BoxAction::SetListShow(bool open) {
    RefreshBoxEnable();
    engine::GameObject* list = listParent.get();
    // Leaves before the toggle is disabled, since without a list no tween would enable it again.
    if (!list) return;
    const float current = list->transform().localPosition().y;
    const float target = TargetY(open);
    // The toggle is off until the tween ends. Duration is distance over speed, so the pace is
    // constant: 255 units take about 0.31 seconds.
    SetToggleInteractable(false);
    engine()
        .tweens()
        .value(*list, current, target, std::abs(target - current) / kSlideSpeed,
               [list](float y) {
                   list->transform().setLocalPosition({list->transform().localPosition().x, y, 0.0f});
               })
        .setEase(engine::Ease::Linear)
        .onComplete([this] { SetToggleInteractable(true); });
}

void BoxAction::SetListStateNow(bool open) {
    if (engine::GameObject* list = listParent.get())
        list->transform().setLocalPosition({list->transform().localPosition().x, TargetY(open), 0.0f});
}
