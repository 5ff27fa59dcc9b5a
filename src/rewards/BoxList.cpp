/*
 * Runs one chest icon: a routine checks the chest's time five times a second, and a press opens
 * the pop-up for its type. Card chests change their frame when the time is up and stay; double
 * gold, triple gold and upgrade chests are removed, except a free upgrade. For the other types the
 * routine does nothing. A press shows the pop-up first and then lets it hold the mask, which
 * blocks further presses.
 */
#include "rewards/BoxList.h"

#include "data/ReadChestData.h"
#include "data/ReadDFData.h"
#include "engine/widgets/Image.h"
#include "rewards/BoxMaskControl.h"
#include "rewards/BoxPlaneList.h"
#include "rewards/ChestPicture.h"
#include "state/UnlockDFManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"
#include "ui/Widgets.h"

namespace {

constexpr double kCountdownPeriod = 0.2;

// The pop-up of a chest type, or nothing for a type outside 1 to 9.
engine::GameObject* PopupOf(const UIScene& scene, const ChestData& chest) {
    switch (chest.chest_type) {
        case ChestType::Gold:
            return scene.CoinPlane.get();
        case ChestType::Diamonds:
            return scene.DiamondPlane.get();
        case ChestType::AirshipCards:
        case ChestType::SkillCards:
        case ChestType::CounselorCards:
            return scene.DaodanCar.get();
        case ChestType::DoubleGold:
            return scene.DobulePlane_H.get();
        case ChestType::TripleGold:
            return scene.TriplePlane_H.get();
        case ChestType::Handbook:
            return chest.reward_type == 1 ? scene.StarPicturePlane.get() : scene.PicturePlane.get();
        case ChestType::Upgrade:
            return scene.DongFengDaodan.get();
        default:
            return nullptr;
    }
}

}  // namespace

void BoxList::started() {
    _uiscene = UIScene::_instence;
    startRoutine(Countdown());
}

// The first pass runs at once, the following ones after each wait; the routine ends when a pass
// returns false.
engine::Routine BoxList::Countdown() {
    while (CountdownPass()) co_await engine::WaitSeconds{kCountdownPeriod};
}

bool BoxList::CountdownPass() {
    const int type = _chestData.chest_type;
    if (type == ChestType::Upgrade) {
        SelectMissile();
        // A free upgrade skips the time check, so it does not expire while it stays free; the test
        // is repeated each pass because ownership can change.
        if (is_Free) return true;
    }
    // Returns true even at zero, so the chest is not removed and the ready frame is simply set
    // again each pass.
    if (IsCardChest(type)) {
        remainingTime = UIManagerData::ToSeconds(_chestData.RemainingTime());
        if (remainingTime <= 0)
            if (auto* background = gameObject().getComponent<engine::Image>())
                background->sprite = kChestReadyFrame;
        return true;
    }
    if (type != ChestType::DoubleGold && type != ChestType::TripleGold && type != ChestType::Upgrade)
        return true;
    remainingTime = UIManagerData::ToSeconds(_chestData.RemainingTime());
    if (remainingTime > 0) return true;
    // Expired: deleted once; the icon shrinks away.
    if (MainWindow_UI::_MainWindow_UI) MainWindow_UI::_MainWindow_UI->RemoveBoxObj(_chestData.OnceID, true);
    // Ending the routine keeps the removal from being requested again.
    return false;
}

// reward_id gives a row; that row's key and level give the row whose price counts. Free means not
// owned and a price of 0 diamonds; a missing row means not free.
void BoxList::SelectMissile() {
    const ReadDFData* table = ReadDFData::_instance;
    const DFDataStruct* row = table ? table->GetData(_chestData.reward_id) : nullptr;
    if (!row) {
        is_Free = false;
        return;
    }
    const DFDataStruct* level = table->GetData(row->Key, row->Level);
    const bool owned = UnlockDFManager::_instance && UnlockDFManager::_instance->GetDFData(row->Key);
    is_Free = !owned && level && level->Diamonds == 0;
}

void BoxList::OpenBox() {
    MusicManager::PlaySound("音乐音效/音效/按钮-2");
    MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    BoxMaskControl* mask = BoxMaskControl::Main();
    // The icons lie under the mask: while a pop-up holds it, a press on them opens nothing.
    if (mask && mask->Held()) return;
    if (window) PlayState(window->Canvas_An, "OpenWindow", 1);
    engine::GameObject* popup = _uiscene ? PopupOf(*_uiscene, _chestData) : nullptr;
    auto* list = popup ? popup->getComponent<BoxPlaneList>() : nullptr;
    // Without a BoxPlaneList nothing is shown and the mask is not taken.
    if (!list) return;
    list->Show(_chestData);
    if (mask) mask->Hold(*popup);
}
