#include "rewards/BoxMaskControl.h"

#include "engine/animation/Animator.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"

void BoxMaskControl::OnClick() {
    if (!is_UnlockEquip) return;
    MusicManager::PlaySound("音乐音效/音效/按钮-2");
    if (auto* window = MainWindow_UI::_MainWindow_UI)
        if (auto* canvas = engine::componentOf<engine::Animator>(window->Canvas_An))
            canvas->Play("CloseWindow", 1);
    is_UnlockEquip = false;
}
