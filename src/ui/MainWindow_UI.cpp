/*
 * Keeps the main window in step with the game state and gives other code short calls for its
 * animations. On start it picks the buff animation and fills the chest bar; then each update,
 * while the main screen is on top and a stage is running, refreshes the red points and the rank
 * buttons from the managers. That refresh sets is_upgrad, which in turn decides whether the "new"
 * badge may show. The video overlay goes from ADLoad to ADFailed, ADNoticeShown, ADFailedClick and
 * ADNoticeGone, with is_skip marking when a tap counts. The skill list, handbook and shop calls do
 * nothing for old-version players.
 */
#include "ui/MainWindow_UI.h"

#include "battle/PlanetView.h"
#include "battle/StageManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/files/PreferencesVersion.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "state/PlayerDataManager.h"
#include "state/ReadAchievementManage.h"
#include "state/ReadChestManage.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"
#include "ui/Widgets.h"

MainWindow_UI* MainWindow_UI::_MainWindow_UI = nullptr;

namespace {

// Local y positions of the skill list, with the length of its slide between them below.
constexpr float kSkillListShown = 180;
constexpr float kSkillListHidden = 60;
constexpr double kSkillListEntry = 1.5;

// Only the exact text "1" counts as set.
bool PreferenceIsOne(engine::Preferences& prefs, std::string_view key) {
    return prefs.getString(key) == "1";
}

}  // namespace

void MainWindow_UI::AnimatorController::applyTo(engine::Animator& animator) const {
    for (const auto& [state, length] : states) animator.setStateLength(state, length);
}

// Clears the pointer only if it still names this window, so a newer window that has registered
// itself in created() stays registered.
MainWindow_UI::~MainWindow_UI() {
    if (_MainWindow_UI == this) _MainWindow_UI = nullptr;
}

void MainWindow_UI::created() {
    _MainWindow_UI = this;
}

void MainWindow_UI::started() {
    BuffTipAn();
    InitBoxList();
}

bool MainWindow_UI::OldVersionPlayer() const {
    return PlayerDataManager::_instance && PlayerDataManager::_instance->isOldVersionPlayer;
}

// Both refresh methods ask for these flags every frame, so the stored strings are read again only
// when the version has moved. The initial version 0 is never current, which forces a read on the
// first call.
const MainWindow_UI::KeptPreferences& MainWindow_UI::PreferenceFlags() {
    const uint64_t version = engine::PreferencesVersion::current();
    if (prefs_.version == version) return prefs_;
    engine::Preferences& prefs = engine().prefs();
    prefs_ = {version, PreferenceIsOne(prefs, "FreeLunckTurn") && PreferenceIsOne(prefs, "GuideLunckTrun"),
              PreferenceIsOne(prefs, "ClickAirship")};
    return prefs_;
}

// Outside the main layer, or with the stage at Null or Distance, nothing is refreshed and the
// widgets keep their last state.
void MainWindow_UI::update(float) {
    const StageManager* stage = StageManager::_instance;
    if (!is_inMainLayer || !stage || stage->state == Stage_Type::Null || stage->state == Stage_Type::Distance)
        return;
    CheckRedPoint();
    RefreshRankButtons();
}

void MainWindow_UI::onKey(engine::Key key) {
    if (!developerKeys) return;
    // B to G: test chests into the queue.
    static constexpr std::pair<engine::Key, int> kTestChests[] = {
        {engine::Key::B, 3005}, {engine::Key::C, 8004}, {engine::Key::D, 9004},
        {engine::Key::E, 3003}, {engine::Key::F, 8003}, {engine::Key::G, 9003},
    };
    for (const auto& [chestKey, chest] : kTestChests)
        if (key == chestKey && ReadChestManage::_instance) ReadChestManage::_instance->AddBoxAct(chest);
    if (key == engine::Key::M) ShowSkillListAni();
    if (key == engine::Key::Q && UIManagerData::Instence) UIManagerData::Instence->OpenSuccessWin(false);
}

// A manager that does not exist counts as having nothing to report, so its point is hidden rather
// than left as it was.
void MainWindow_UI::CheckRedPoint() {
    SetShown(redList[0],
             ReadAchievementManage::_instance && ReadAchievementManage::_instance->HaveAchievementCanGet());
    const bool anyNew = (ReadSkillManage::_instance && ReadSkillManage::_instance->HaveNew()) ||
                        (UnlockDFManager::_instance && UnlockDFManager::_instance->HaveNew()) ||
                        (ReadCounselorManage::_instance && ReadCounselorManage::_instance->HaveNew());
    SetShown(redList[1], anyNew);
    SetShown(redList[2], PreferenceFlags().freeSpin);
}

// Works in two parts: the title level decides the small button and the bottom bar, then the
// upgrade hint decides the big button. Without the scene or the rank data nothing changes.
void MainWindow_UI::RefreshRankButtons() {
    const UIScene* scene = UIScene::_instence;
    const TyrrakDataManage* ranks = TyrrakDataManage::_instance;
    if (!scene || !ranks) return;
    if (ranks->_save_data.Tyrrak_Level > 0) {
        SetInteractable(scene->bt_smallUpGrade, true);
        SetMaterial(scene->bt_smallUpGrade, kNormalMaterial);
        // Old-version players get the bottom bar without the ClickAirship flag.
        const bool bottomShown = PreferenceFlags().clickAirship || OldVersionPlayer();
        SetShown(scene->bottomGO, bottomShown);
        SetShown(scene->SettingBtn, bottomShown);
    } else {
        SetInteractable(scene->bt_smallUpGrade, false);
        SetMaterial(scene->bt_smallUpGrade, gray);
        SetShown(scene->bottomGO, false);
        SetShown(scene->SettingBtn, false);
    }

    // As used here, the first value is 0 when no upgrade is on offer and 2 when the second value
    // names a project to show; the third is the number put on the button.
    const std::array<int, 3> hint = ranks->GetTyrrakUpData();
    if (hint[0] == 0) {
        SetInteractable(scene->upGradeBigBtn, false);
        SetMaterial(scene->upGradeBigBtn, gray);
        SetMaterial(scene->sp_readyUpGrade, gray);
        // Lets SetNewPriceShow show its badge again. The early return leaves the last number and
        // the played flag untouched, so an upgrade coming back with the same number replays
        // neither animation.
        is_upgrad = false;
        return;
    }
    SetInteractable(scene->upGradeBigBtn, true);
    SetMaterial(scene->upGradeBigBtn, kNormalMaterial);
    SetMaterial(scene->sp_readyUpGrade, kNormalMaterial);
    if (hint[0] == 2) {
        // Stays 0 when the project is not in the list, and the button then reads "L0".
        int level = 0;
        for (const auto& [id, projectLevel] : ranks->GetAllTyrrakLevel())
            if (id == hint[1]) level = projectLevel;
        // The texts change only with the project shown, so a steady frame writes nothing.
        if (hint[1] != shownProject_ || level != shownLevel_) {
            shownProject_ = hint[1];
            shownLevel_ = level;
            if (auto* icon = engine::componentOf<engine::Image>(scene->sp_readyUpGrade))
                icon->sprite = "TreasureBox_UI/UpTyrrakIcon/" + std::to_string(hint[1]);
            SetText(scene->tx_Level, "L" + std::to_string(level));
        }
    }
    // Happens once per window: the first time an upgrade is on offer, "AllowUpdate" plays and the
    // flag is cleared.
    if (is_playNoAction) {
        is_playNoAction = false;
        is_playAlowAction = true;
        is_guide = false;
        PlayState(Updata_An, "AllowUpdate", 0);
    }
    // A number that goes from 1 to 2 rewrites the text and plays "RedPoint" once; while it stays
    // at 2 nothing is replayed each frame. The starting value of -1 lets the first count through.
    if (hint[2] != allowUpGradeNumber) {
        allowUpGradeNumber = hint[2];
        SetText(scene->tx_upGradeNumber, std::to_string(hint[2]));
        PlayState(Updata_An, "RedPoint", 2);
    }
    is_upgrad = true;
    SetNewPriceShow(false);
}

// While is_upgrad is set, a request to show the badge hides it instead.
void MainWindow_UI::SetNewPriceShow(bool show) {
    if (UIScene::_instence) SetShown(UIScene::_instence->sp_newGuide, show && !is_upgrad);
}

void MainWindow_UI::ADLoad() {
    SetShown(AD_Mask, true);
    SetShown(Wait_AD, true);
    SetShown(AD_Failed, false);
}

// Swaps the waiting child for the failure notice but does not show AD_Mask itself; ADLoad does
// that. Taps are ignored until ADNoticeShown sets is_skip.
void MainWindow_UI::ADFailed() {
    SetShown(Wait_AD, false);
    SetShown(AD_Failed, true);
    PlayState(AD_Mask, "ADStart", 0);
}

void MainWindow_UI::ADFailedClick() {
    if (!is_skip) return;
    // Cleared before the closing animation, so a second tap cannot start it again. The mask stays
    // up until ADNoticeGone hides it.
    is_skip = false;
    PlayState(AD_Mask, "ADEnd", 0);
}

void MainWindow_UI::ADNoticeShown() {
    is_skip = true;
}

void MainWindow_UI::ADNoticeGone() {
    is_skip = false;
    SetShown(AD_Mask, false);
}

// A stored BuffAnimtion01 of 1 selects the "None" state in place of "Buff".
void MainWindow_UI::BuffTipAn() {
    PlayState(Canvas_An, engine().prefs().getInt("BuffAnimtion01") == 1 ? "None" : "Buff", 9);
}

void MainWindow_UI::StarAnimtor() {
    PlayState(Canvas_An, "EnterMainLevel", 0);
}

// Drops the depth. Without a main camera the result is (0, 0), which is finite, so MoveBoxBegin
// would start the flight there instead of at its target.
glm::vec2 MainWindow_UI::WordPointToUI(const glm::vec3& point) const {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? glm::vec2(camera->worldToScreenPoint(point)) : glm::vec2(0.0f);
}

// Changes only y, keeping the list's x and z.
void MainWindow_UI::SetSkillListY(float y) {
    if (engine::GameObject* list = UIScene::_instence ? UIScene::_instence->bottomSkillList.get() : nullptr) {
        glm::vec3 at = list->transform().localPosition();
        at.y = y;
        list->transform().setLocalPosition(at);
    }
}

void MainWindow_UI::ShowSkillListAni() {
    if (OldVersionPlayer()) return;
    engine::GameObject* list = UIScene::_instence ? UIScene::_instence->bottomSkillList.get() : nullptr;
    if (!list) return;
    // Puts the list at its start height at once, so it does not stay at its old position until the
    // tween first writes a value; it then rises from 60 to 180 in 1.5 seconds.
    SetSkillListY(kSkillListHidden);
    engine().tweens().value(*list, kSkillListHidden, kSkillListShown, kSkillListEntry, [list](float y) {
        glm::vec3 at = list->transform().localPosition();
        at.y = y;
        list->transform().setLocalPosition(at);
    });
}

// Jumps straight to the shown height, without the slide of ShowSkillListAni.
void MainWindow_UI::ShowSkillList() {
    if (!OldVersionPlayer()) SetSkillListY(kSkillListShown);
}

void MainWindow_UI::HideSkillList() {
    if (!OldVersionPlayer()) SetSkillListY(kSkillListHidden);
}

void MainWindow_UI::ShowHandBookAni() {
    if (!OldVersionPlayer()) PlayState(Updata_An, "ShowHandBookAni", 8);
}

void MainWindow_UI::ShowHandBook() {
    if (!OldVersionPlayer()) PlayState(Updata_An, "ShowHandBook", 8);
}

void MainWindow_UI::HideHandBook() {
    if (!OldVersionPlayer()) PlayState(Updata_An, "HideHandBook", 8);
}

void MainWindow_UI::ShowShopAni() {
    if (!OldVersionPlayer()) PlayState(Updata_An, "ShowShopAni", 9);
}

void MainWindow_UI::ShowShop() {
    if (!OldVersionPlayer()) PlayState(Updata_An, "ShowShop", 9);
}

void MainWindow_UI::HideShop() {
    if (!OldVersionPlayer()) PlayState(Updata_An, "HideShop", 9);
}

void MainWindow_UI::LookAllSkill() {
    if (!UIScene::_instence) return;
    for (const engine::ObjectHandle* background : UIScene::_instence->SkillBackgrounds())
        SetShown(*background, false);
}

void MainWindow_UI::ReFrushSkill() {
    LookAllSkill();
}

void MainWindow_UI::JumpStage() {
    if (PlanetView::_Instance) PlanetView::_Instance->ReadyOverStage();
}

// The flag is inverted: true hides the upgrade layer button, false shows it.
void MainWindow_UI::ChangeSkillButton(bool is_up) {
    if (UIScene::_instence) SetShown(UIScene::_instence->bt_upGradeLayer, !is_up);
}
