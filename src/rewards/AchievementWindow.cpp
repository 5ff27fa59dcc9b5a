/*
 * Works through a queue of achievement ids, one animation per id. ShowWindow appends, update
 * starts the animation for the front id when the stage and the main screen allow it, and
 * PlayFinish, called at the animation's end, removes that id so that a later update can take the
 * next. The front id stays queued while it is on show.
 */
#include "rewards/AchievementWindow.h"

#include <algorithm>

#include "battle/StageManager.h"
#include "data/ReadAchievementData.h"
#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "state/HandBookManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIScene.h"
#include "ui/Widgets.h"

AchievementWindow* AchievementWindow::_instace = nullptr;

namespace {

constexpr const char* kShowState = "ShowAchievementWindow";

// The fight has reached its shield, soldier or conquest stage.
bool InLaterStage() {
    // No stage manager counts as not reached.
    const StageManager* stages = StageManager::_instance;
    return stages && (stages->state == Stage_Type::Shield || stages->state == Stage_Type::Soldier ||
                      stages->state == Stage_Type::Over);
}

}  // namespace

AchievementWindow::~AchievementWindow() {
    if (_instace == this) _instace = nullptr;
}

void AchievementWindow::created() {
    _instace = this;
}

void AchievementWindow::started() {
    if (ReadTextConfig::_instance)
        SetText(achievementI18n, ReadTextConfig::_instance->GetText("Achievement", "achievement"));
}

void AchievementWindow::update(float) {
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (ShowList.empty() || !InLaterStage() || !window || !window->is_inMainLayer) return;
    auto* animator = gameObject().getComponent<engine::Animator>();
    // While the state is playing, its id is still at the front; without this test every frame
    // would restart the animation.
    if (!animator || animator->isInState(0, kShowState)) return;
    animator->Play(kShowState, 0, 0);
    SetData(ShowList.front());
}

void AchievementWindow::ShowWindow(const std::vector<int>& list) {
    // With 4 and 7 queued, a list of 7 and 9 leaves 4, 7, 9. An id on show is still queued, so it
    // is not added again either.
    for (const int id : list)
        if (std::ranges::find(ShowList, id) == ShowList.end()) ShowList.push_back(id);
}

void AchievementWindow::PlayFinish() {
    if (!ShowList.empty()) ShowList.erase(ShowList.begin());
    // Leaving the show state is what lets update start the next id.
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play("Nomarl", 0, 0);
}

void AchievementWindow::SetData(int id) {
    const auto* row = ReadAchievementData::_instance ? ReadAchievementData::_instance->GetData(id) : nullptr;
    if (!row) return;
    SetText(achievementName, engine::isChinese(engine().language()) ? row->Name_tw : row->Name_en);
    if (auto* icon = engine::componentOf<engine::Image>(achievementIcon))
        icon->sprite = "TreasureBox_UI/Achievement/" + row->Icon;
}

void AchievementWindow::GoToAchievementLayer() {
    if (!InLaterStage()) return;
    const UIScene* scene = UIScene::_instence;
    if (!scene) return;
    // The handbook starts hidden; it is shown first, then switched to its achievement page.
    SetShown(scene->HandBookGO, true);
    if (auto* book = engine::componentOf<HandBookManager>(scene->HandBookGO)) {
        book->ShowHandbook();
        book->ShowAchievementLayer();
    }
}
