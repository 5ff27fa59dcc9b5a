/*
 * Switches the handbook's pages by activating one set of objects and deactivating the others.
 * ShowHandbook opens on the scene page and turns the main canvas off; ShowInfo and
 * ShowAchievementLayer lead away from it, CloseInfo returns to it, and OnClose gives the main
 * window its flags and canvas back.
 */
#include "state/HandBookManager.h"

#include "battle/HUDController.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Canvas.h"
#include "galaxy/HandBookUI.h"
#include "rewards/AchievementLayer.h"
#include "state/ReadAchievementManage.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"

HandBookManager* HandBookManager::_instance = nullptr;

namespace {

constexpr const char* kOpenSound = "音乐音效/音效/按钮-1";
constexpr const char* kCloseSound = "音乐音效/音效/按钮-2";

void Show(const engine::ObjectHandle& handle, bool shown) {
    if (auto* object = handle.get()) object->setActive(shown);
}

// The two flags are kept opposite, so they must be changed together.
void SetMainWindowOpen(bool open) {
    if (auto* window = MainWindow_UI::_MainWindow_UI) {
        window->is_OpenOtherWindow = open;
        window->is_inMainLayer = !open;
    }
}

}  // namespace

HandBookManager::~HandBookManager() {
    if (_instance == this) _instance = nullptr;
}

void HandBookManager::created() {
    _instance = this;
}

void HandBookManager::update(float) {
    const auto* achievements = ReadAchievementManage::_instance;
    const bool claimable = achievements && achievements->HaveAchievementCanGet();
    // This runs every frame, so the dot is switched only when its state differs.
    if (auto* dot = achievementRedPoint.get(); dot && dot->activeSelf() != claimable)
        dot->setActive(claimable);
}

void HandBookManager::SetMainCanvas(bool enabled) {
    if (auto* canvas = engine::componentOf<engine::Canvas>(MainCavanse)) canvas->setEnabled(enabled);
}

void HandBookManager::PlayState(const char* state) {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) animator->Play(state);
}

void HandBookManager::ShowHandbook() {
    ShowHUD();
    ClearHUD();
    SetMainWindowOpen(true);
    SetMainCanvas(false);
    Show(sceneGO, true);
    Show(infoGO, false);
    Show(achievementGO, false);
}

void HandBookManager::ShowInfo(int type) {
    MusicManager::PlaySound(kOpenSound);
    Show(sceneGO, false);
    Show(achievementGO, false);
    // The page is activated before HandBookUI is asked to fill it.
    Show(infoGO, true);
    if (HandBookUI::_instance) HandBookUI::_instance->ShowLayer(type);
}

void HandBookManager::ShowAchievementLayer() {
    MusicManager::PlaySound(kOpenSound);
    // The scene page stays active beneath the achievement page, but the model is hidden until
    // ShowModel brings it back.
    Show(sceneGO, true);
    Show(infoGO, false);
    Show(achievementGO, true);
    PlayState("ShowAchievement");
    if (auto* layer = engine::componentOf<AchievementLayer>(achievementGO)) layer->ShowLayer();
    Show(modelGO, false);
}

void HandBookManager::CloseAchievementLayer() {
    // Only starts the closing state; the achievement page stays active until ShowHandbook,
    // ShowInfo or CloseInfo hides it.
    PlayState("CloseAchievement");
}

void HandBookManager::ShowModel() {
    Show(modelGO, true);
}

void HandBookManager::CloseInfo() {
    MusicManager::PlaySound(kCloseSound);
    Show(sceneGO, true);
    Show(infoGO, false);
    Show(achievementGO, false);
    ShowHUD();
    ClearHUD();
}

void HandBookManager::ShowHUD() {
    // The list holds plain pointers without a null check, so each panel must exist for as long as
    // it is listed.
    for (HUDController* panel : HUDList) panel->ShowHUD();
}

void HandBookManager::ClearHUD() {
    for (HUDController* panel : HUDList) panel->ClearHUD();
}

void HandBookManager::OnClose() {
    MusicManager::PlaySound(kCloseSound);
    SetMainWindowOpen(false);
    SetMainCanvas(true);
    // The screen's own object goes inactive last. ShowHandbook does not activate it again, so
    // whoever opens the screen has to.
    gameObject().setActive(false);
}
