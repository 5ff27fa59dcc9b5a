#include "rewards/BoxPlaneList.h"

#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "rewards/BoxMaskControl.h"
#include "state/PlayerDataManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"

void BoxPlaneList::started() {
    if (auto* collect = engine::componentOf<engine::Button>(Comfire))
        collect->onClick([this] { CloseOfflinePop(); });
}

void BoxPlaneList::InitOfflineRevenue(int64_t amount) {
    Offline_Number = amount;
    if (auto* text = engine::componentOf<engine::Text>(Offline_revenue))
        text->text = "G" + UIManagerData::UnitConversion(static_cast<float>(amount));
    Offline_isAD = false;
}

void BoxPlaneList::CloseOfflinePop() {
    MusicManager::PlaySound("音乐音效/音效/获得金币");
    auto* window = MainWindow_UI::_MainWindow_UI;
    window->is_OpenOtherWindow = false;
    PlayerDataManager::_instance->ChangeGold(Offline_Number);
    if (auto* canvas = engine::componentOf<engine::Animator>(window->Canvas_An))
        canvas->Play("CloseWindow", 1, 0);
    gameObject().setActive(false);
    if (BoxMaskControl* mask = BoxMaskControl::Main()) {
        mask->Release(gameObject());
        if (!mask->Held()) mask->gameObject().setActive(false);
    }
}

void BoxPlaneList::MaskTap() {}
