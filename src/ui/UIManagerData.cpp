/*
 * Formats amounts and times for display, keeps the gold, diamond and planet number displays
 * current, offers offline earnings and runs the victory flow. OpenSuccessWin starts
 * VictorySequence, which waits for other windows to close and then queues PanelStep and
 * InformationStep; PanelStep leads through ShowBoxLayer to the next button. NextPlanet then either
 * starts the following battle or fades to the galaxy map. The steps share LastPlanetID, while
 * is_Settlement and is_change keep a victory and its button from being handled twice. The delayed
 * steps are invokes with names, which lets some of them be cancelled before they are queued again.
 */
#include "ui/UIManagerData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <optional>

#include "battle/AutomaticMissile.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "data/NumberText.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RandomSource.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "galaxy/Galaxy3D.h"
#include "galaxy/GalaxyManager.h"
#include "rewards/BoxMaskControl.h"
#include "rewards/BoxPlaneList.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/UnlockDFManager.h"
#include "tutorial/Guide.h"
#include "ui/EquipListManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/MusicManager.h"
#include "ui/SmoothStep.h"
#include "ui/UIScene.h"
#include "ui/Widgets.h"

UIManagerData* UIManagerData::Instence = nullptr;

namespace {

struct Band {
    float divisor;
    const char* suffix;
};

// The divisor and suffix of an amount above the plain range; 1e12 is taken as the float it rounds to.
Band BandOf(float n) {
    if (n < 1'000'000.0f) return {1000.0f, "K"};
    if (n < 1'000'000'000.0f) return {1'000'000.0f, "M"};
    if (n < 999'999'995'904.0f) return {1'000'000'000.0f, "B"};
    return {999'999'995'904.0f, "T"};
}

std::string CutToFive(std::string text) {
    // Cuts without rounding: "123.456" becomes "123.4".
    return text.size() > 5 ? text.substr(0, 5) : text;
}

constexpr double kWaitForWindows = 0.3;  // the victory waits in steps of this while a window is open
constexpr double kPanelStep = 2;
constexpr double kInformationStep = 3;
constexpr double kBoxLayerAfterPanel = 3;
constexpr double kOccupyAfterPanel = 0.1;
constexpr double kWinEffectPeriod = 0.4;
constexpr double kWinEffectLife = 2;
constexpr double kBackMusicAfter = 10;
constexpr double kFadeToMap = 0.5;
constexpr float kPlanetBarSmoothTime = 0.05f;

constexpr const char* kMainTheme = "音乐音效/音乐/主界面";
constexpr const char* kVictoryMusic = "音乐音效/音乐/占领成功轻背景";
constexpr const char* kNewPlanetMusic = "音乐音效/音乐/新星球登场";
constexpr const char* kClickSound = "音乐音效/音效/按钮-2";

MainWindow_UI* Window() {
    return MainWindow_UI::_MainWindow_UI;
}

void PlayOnCanvas(std::string_view state, int layer) {
    // Does nothing while there is no main window, so callers need no check of their own.
    if (Window()) PlayState(Window()->Canvas_An, state, layer);
}

void PlayOnBackground(std::string_view state, int layer) {
    if (Window()) PlayState(Window()->BG_An, state, layer);
}

void SetStage(Stage_Type stage) {
    if (StageManager::_instance) StageManager::_instance->SetStage(stage);
}

bool StageIs(Stage_Type stage) {
    return StageManager::_instance && StageManager::_instance->state == stage;
}

}  // namespace

std::string UIManagerData::UnitConversion(float number) {
    // Exactly 1000 is still written plainly; the K band starts above it.
    if (number <= 1000.0f) return GeneralNumberText(number);
    const Band band = BandOf(number);
    return CutToFive(GeneralNumberText(number / band.divisor)) + band.suffix;
}

std::string UIManagerData::UnitConversion2(float n) {
    if (n <= 10000.0f) return GeneralNumberText(n);
    const Band band = BandOf(n);
    // The fraction is dropped before the suffix is added: 12900 gives 12 and K, where
    // UnitConversion would keep the decimals.
    return CutToFive(GeneralNumberText(static_cast<double>(std::floor(n / band.divisor)))) + band.suffix;
}

std::string UIManagerData::ToDate(float time, int type) {
    // An unknown type is logged and then treated as type 0, the full hours, minutes and seconds.
    if (type < 0 || type > 2) {
        engine::Log::info("类型错误");
        type = 0;
    }
    // Whole seconds of the day; NaN counts as 0, a span beyond any clock as a day's worth.
    const double seconds = std::isnan(time) ? 0.0 : std::clamp(static_cast<double>(time), 0.0, 1e12);
    // Whole days are dropped: 90061 seconds leave 3661, which is 01:01:01. Type 2 also leaves out
    // the hours, so an hour or more shows only its minutes and seconds.
    const auto whole = static_cast<int64_t>(seconds) % 86400;
    const int hours = static_cast<int>(whole / 3600);
    const int minutes = static_cast<int>(whole / 60 % 60);
    const int secs = static_cast<int>(whole % 60);
    char text[16];
    if (type == 2)
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    else if (type == 1)
        std::snprintf(text, sizeof text, "%02d:%02d", hours, minutes);
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, secs);
    return text;
}

float UIManagerData::ToSeconds(double seconds) {
    // In the default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<float>(std::nearbyint(seconds));
}

UIManagerData::~UIManagerData() {
    // Cleared only when it still points here, so destroying an older manager does not unregister a
    // newer one.
    if (Instence == this) Instence = nullptr;
}

void UIManagerData::created() {
    Instence = this;
}

void UIManagerData::started() {
    CoinDisplay();
    DiamondDisplay();
    ShowOfflineGold();
    SetShown(blackMask, false);
    // The next button's action.
    if (auto* next = engine::componentOf<engine::Button>(NextButton)) next->onClick([this] { NextPlanet(); });
}

void UIManagerData::fixedUpdate(float deltaTime) {
    // The bar moves with the fixed step, so changes made through startNumberInit show gradually.
    Schedule(deltaTime);
}

void UIManagerData::CoinDisplay() {
    if (UIScene::_instence)
        SetText(UIScene::_instence->CoinText,
                UnitConversion(static_cast<float>(PlayerDataManager::_instance->GoldCoin)));
}

void UIManagerData::DiamondDisplay() {
    if (UIScene::_instence)
        SetText(UIScene::_instence->DiamondText,
                UnitConversion(static_cast<float>(PlayerDataManager::_instance->Diamond)));
}

void UIManagerData::LowerNumber(int64_t loseNumber, int type) {
    UIScene* scene = UIScene::_instence;
    engine::GameObject* original = scene ? scene->LowerNumberText.get() : nullptr;
    engine::GameObject* parent = scene ? scene->LowerNumberParent.get() : nullptr;
    // Both the template and its parent are needed; without either no number is shown.
    if (!original || !parent) return;
    std::string text = "-" + UnitConversion(static_cast<float>(loseNumber));
    std::optional<glm::vec4> color;
    switch (type) {
        case 1:
            color = glm::vec4(1.0f);
            break;
        case 2:
            color = glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
            break;
        case 3:
            color = glm::vec4(219.0f / 255.0f, 39.0f / 255.0f, 210.0f / 255.0f, 1.0f);
            break;
        // Type 4 shows the miss text in grey in place of the number, so loseNumber has no effect
        // on it.
        case 4:
            text =
                ReadTextConfig::_instance ? ReadTextConfig::_instance->GetText("PlanetInfo", "miss") : "miss";
            color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
            break;
        // Other types keep the template's colour, and because color stays empty they also skip the
        // animation below.
        default:
            break;
    }
    engine::GameObject& copy = engine().instantiate(*original, parent);
    copy.setActive(true);
    copy.transform().setLocalPosition({5.0f, 4.2f, 0.0f});
    copy.transform().setLocalScale({1, 1, 1});
    // Each copy removes itself after its delay, so numbers from quick successive hits can overlap
    // without being tracked here.
    copy.destroy(1.0);
    if (auto* label = copy.getComponent<engine::Text>()) {
        label->text = text;
        if (color) label->color = *color;
    }
    auto* animator = copy.getComponent<engine::Animator>();
    if (animator && color) animator->Play("PeopleNumber", 0, 0);
}

void UIManagerData::ButtonAnimation(engine::GameObject* button) {
    if (!button) return;
    auto* animator = button->getComponent<engine::Animator>();
    // The animator is added on the first press and reused afterwards, so later presses only
    // restart the click state from its beginning.
    if (!animator) {
        animator = &button->addComponent<engine::Animator>();
        if (Window()) Window()->ButtonAnimtor.applyTo(*animator);
    }
    animator->Play("Click", 0, 0);
}

void UIManagerData::startNumberInit(int64_t AllNumber, int64_t NowNumber) {
    startAllNumber = AllNumber;
    // A count below zero is held at 0, which keeps both the text and the bar's target from going
    // negative.
    startNowNumber = std::max<int64_t>(NowNumber, 0);
    if (UIScene::_instence)
        SetText(UIScene::_instence->StartsNumberText, UnitConversion(static_cast<float>(startNowNumber)));
}

void UIManagerData::Schedule(float deltaTime) {
    auto* bar = UIScene::_instence ? engine::componentOf<engine::Image>(UIScene::_instence->NumberProgressBar)
                                   : nullptr;
    // A step without elapsed time would not move the bar, so it is skipped.
    if (!bar || deltaTime <= 0) return;
    // With no total the bar empties instead of filling with 0 / 0.
    const float target =
        startAllNumber > 0 ? static_cast<float>(startNowNumber) / static_cast<float>(startAllNumber) : 0.0f;
    // With a step of 0.02 seconds, x is 0.8 and about 81% of the gap remains, so the bar closes
    // roughly a fifth of the distance each time. The start number is never written to the bar
    // directly.
    bar->setFillAmount(SmoothStepFromRest(bar->fillAmount(), target, kPlanetBarSmoothTime, deltaTime));
}

void UIManagerData::ShowOfflineGold() {
    // A count still queued by applicationPaused is dropped, since this call already does its work.
    cancelInvoke("ShowOfflineGold");
    PlayerDataManager& hub = *PlayerDataManager::_instance;
    // The gold has to be read before the stamp below, which moves the start of the next count.
    const int64_t gold = hub.GetOfflineGold();
    // The absence is paid once: a later count starts from here, not from the stamp before it.
    hub.StampOfflineTime();
    // The popup opens only when there is something to collect, but the offline time is restarted
    // either way.
    if (gold > 0) OfflineRevenue(gold);
    hub.StarOfflineTime();
}

void UIManagerData::OfflineRevenue(int64_t amount) {
    engine::GameObject* plane = UIScene::_instence->OfflinePlane.get();
    if (!plane) return;
    auto* popup = plane->getComponent<BoxPlaneList>();
    // Earnings still offered are not lost to a newer count.
    const int64_t offered = plane->activeSelf() && popup ? popup->Offline_Number : 0;
    // The old offer is read before this line because activeSelf would be true for every popup
    // afterwards. With 300 still offered and 200 newly earned, the popup offers 500.
    plane->setActive(true);
    if (popup) popup->InitOfflineRevenue(SaturatedGold(static_cast<long double>(offered) + amount));
    auto* window = Window();
    if (BoxMaskControl* mask = BoxMaskControl::Main()) mask->Hold(*plane);
    // While this flag is set, VictorySequence keeps waiting, so the victory panel does not open
    // over the earnings.
    window->is_OpenOtherWindow = true;
    PlayState(window->Canvas_An, "OpenWindow", 1);
}

void UIManagerData::applicationPaused(bool paused) {
    if (paused) {
        engine::Log::error("离开程序进入到后台状态");
        // One count per return, however often the app left.
        cancelInvoke("ShowOfflineGold");
        invoke("ShowOfflineGold", 2.0, [this] { ShowOfflineGold(); });
    } else {
        engine::Log::error("进入程序状态更改为前台");
        PlayerDataManager::_instance->StopOfflineTime();
    }
}

// Victory

void UIManagerData::OpenSuccessWin(bool) {
    MainWindow_UI* window = Window();
    // Further victory reports are ignored until the flag is cleared, which NextPlanet,
    // CloseNextPlane and SuccessPanel::Close do.
    if (window->is_Settlement) return;
    PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    // The ID is copied now because the planet in use is cleared further down, while the sequence
    // still needs it.
    const int conquered = planets.used_planet_data->ID;
    if (conquered == 0) {
        engine::Log::warning("OpenSuccessWin: no planet under attack");
        return;
    }
    window->is_Settlement = true;
    // Allows NextPlanet to act once for this victory.
    is_change = false;
    LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(std::to_string(conquered));
    // A sequence still waiting from an earlier victory is stopped, so that two do not queue the
    // same panel steps.
    if (victory_) stopRoutine(*victory_);
    // VictorySequence sets LastPlanetID in its first statement and the check below reads it, so
    // the routine has to run up to its first wait within this call.
    victory_ = startRoutine(VictorySequence(conquered));
    planets.SetLastPlanetData(conquered);
    planets.ClearUsedPlanetData();
    // Below the chain's end the following planet is put in use at once, ahead of the button press.
    // From the chain's end on, none stays in use, which is the case SuccessPanel::Close handles by
    // looking for the next planet.
    if (LastPlanetID < kLastChainedPlanet) {
        planets.SetUsedPlanetData(LastPlanetID + 1);
        SetStage(Stage_Type::Distance);
    }
}

engine::Routine UIManagerData::VictorySequence(int planetID) {
    LastPlanetID = planetID;
    // An open guide at step 4 is closed before the victory shows; is_onLong marks it so that this
    // happens only once.
    if (Guide* guide = Guide::_instence; guide && guide->stepNum == 4 && !guide->is_onLong) {
        guide->is_onLong = true;
        guide->CloseGuide();
    }
    while (Window()->is_OpenOtherWindow) co_await engine::WaitSeconds{kWaitForWindows};
    // Read after the wait and passed to both steps, so the panel and the planet information agree
    // on whether the game is finished.
    const bool allPassed = PlanentDataMaganer::_instance->AllPassed();
    // Both delays count from the end of the wait: the panel comes after 2 seconds and the
    // information after 3.
    invoke("PanelStep", kPanelStep, [this, allPassed] { PanelStep(allPassed); });
    invoke("InformationStep", kInformationStep, [this, allPassed] { InformationStep(allPassed); });
    StartWinEffects();
    MusicManager::PlayMusic(kVictoryMusic);
    // GuideInterEnd has then already played the NextPlanet state, so it is skipped this once and
    // the flag is used up.
    if (is_play_end)
        is_play_end = false;
    else
        PlayOnCanvas("NextPlanet", 2);
    PlayOnBackground("Light01", 2);
}

void UIManagerData::PanelStep(bool allPassed) {
    SetShown(NextPlanetRoot, true);
    // With every planet passed there is nowhere to go on to, so the closing panel is shown and the
    // next button stays hidden.
    if (allPassed) {
        SetShown(OverPlane, true);
        SetShown(SuccesImage, true);
        SetShown(NextButton, false);
    } else {
        SetShown(BoxLayer, false);
        // The button stays hidden until ShowBoxLayer, 3 seconds later, so the player cannot leave
        // before the information has been shown.
        SetShown(NextButton, false);
        SetShown(SuccesImage, true);
        SetShown(OverPlane, false);
        invoke("ShowBoxLayer", kBoxLayerAfterPanel, [this] { ShowBoxLayer(); });
        PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
        const DynamicPlanentDataStruct* row = planets.GetPlanetData(LastPlanetID);
        // The galaxy is recorded only once the planet data reports it as occupied; a planet
        // without a row is passed over.
        if (row && planets.IsGalaxyOccupy(row->Galaxy))
            LoadPassedPlanetRecord::_instance->OccupyGalaxy(row->Galaxy);
    }
    // Hidden here and shown again 0.1 seconds later by ShowOccupy, together with the animation
    // that brings it in.
    SetShown(winImgGO, false);
    invoke("ShowOccupy", kOccupyAfterPanel, [this] { ShowOccupy(); });
    // Last, so that a text missing from the table cannot hold up the panel.
    const engine::GameObject* next = NextButton.get();
    if (!allPassed && next && !next->children().empty())
        SetText(next->children().front()->handle(),
                ReadTextConfig::_instance->GetText("UI", "to_next_plant"));
}

void UIManagerData::InformationStep(bool allPassed) {
    // The information comes 3 seconds after the wait and ShowBoxLayer hides it at 2 + 3 = 5, so it
    // is visible for about 2 seconds.
    if (allPassed) return;
    SetShown(PlanetInfoCanvas, true);
    SetShown(PlanetInfo, true);
}

void UIManagerData::ShowOccupy() {
    SetShown(winImgGO, true);
    if (UIScene::_instence) PlayState(UIScene::_instence->SuccessAndNextPlane, "ShowOccupy", 0);
}

void UIManagerData::ShowBoxLayer() {
    SetShown(PlanetInfoCanvas, false);
    SetShown(PlanetInfo, false);
    ShowNextBtn();
}

void UIManagerData::ShowNextBtn() {
    // The guide starts a moment later, when the next button has already been made visible at the
    // end of this method.
    if (LastPlanetID == kLastChainedPlanet && StageIs(Stage_Type::Over)) {
        invoke("GuideNextPlanet", 0.01, [] {
            if (Guide::_instence) Guide::_instence->StartGuideNew(5, nullptr, nullptr);
        });
    }
    SetShown(BoxLayer, false);
    SetShown(NextButton, true);
}

void UIManagerData::StartWinEffects() {
    // Cancelling first keeps a second start from doubling the rate. One effect every 0.4 seconds
    // with a life of 2 seconds means about five on screen together.
    cancelInvoke("WinEffects");
    invokeRepeating("WinEffects", kWinEffectPeriod, kWinEffectPeriod, [this] { SpawnWinEffect(); });
}

void UIManagerData::StopWinEffects() {
    cancelInvoke("WinEffects");
}

void UIManagerData::SpawnWinEffect() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::RandomSource& random = engine().random();
    const glm::vec2 screen = engine().screenSize();
    // The point lies in the middle 60% of each axis: on a screen 1000 wide, x falls between 200
    // and 800.
    const glm::vec3 point{random.rangeFloat(0.2f, 0.8f) * screen.x, random.rangeFloat(0.2f, 0.8f) * screen.y,
                          -20.0f};
    glm::vec3 at = camera->viewportToWorldPoint(camera->screenToViewportPoint(point));
    // The effect is put on the plane z = 0, whatever depth the conversion gave.
    at.z = 0;
    const engine::ObjectHandle* effects[] = {&_win_effect_0, &_win_effect_1, &_win_effect_2};
    const engine::GameObject* effect = effects[random.rangeInt(0, 3)]->get();
    // An effect that is not set only skips this turn; the repeating call goes on.
    if (!effect) return;
    engine::GameObject& copy = engine().instantiate(*effect);
    copy.transform().setPosition(at);
    copy.setActive(true);
    copy.destroy(kWinEffectLife);
}

void UIManagerData::NextPlanet() {
    // Cleared ahead of the is_change check, so even a repeated press lets the next victory be
    // reported.
    Window()->is_Settlement = false;
    if (is_change) return;
    is_change = true;
    MusicManager::PlayMusic(kNewPlanetMusic);
    // The new planet's music plays for 10 seconds before the main theme returns.
    invoke("PlayBackMusic", kBackMusicAfter, [this] { PlayBackMusic(); });
    Window()->LookAllSkill();
    SetStage(Stage_Type::Null);
    PlayOnCanvas("CloseNextPlanet", 8);
    PlayOnBackground("Light03", 2);
    if (AutomaticMissile::_instence) AutomaticMissile::_instence->SetButtonActive(true);
    StopWinEffects();
    // Within the chain the next battle starts directly, without the map: after planet n it is
    // planet n + 1, with n passed as the last one.
    if (LastPlanetID < kLastChainedPlanet) {
        Player::instance->StartGame(LastPlanetID + 1, LastPlanetID);
        NextPlanet_An();
        return;
    }
    if (Guide::_instence) Guide::_instence->StartGuideNew(1006, nullptr, nullptr);
    PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    const DynamicPlanentDataStruct* row = planets.GetPlanetData(LastPlanetID);
    // A planet without a row falls back to galaxy 0.
    const int galaxy = row ? row->Galaxy : 0;
    const int state = planets.GetGalaxyConquerState(galaxy);
    // State 2 opens the map with the conquered planet marked as passed. State 0 opens it without a
    // planet and also occupies the galaxy. In any other state no map opens.
    if (state == 2) {
        MapTransition(galaxy, 1);
    } else if (state == 0) {
        MapTransition(galaxy, 0);
        if (GalaxyManager::_instance) GalaxyManager::_instance->OccupyGalaxy(galaxy, true);
    }
}

void UIManagerData::MapTransition(int galaxy, int passState) {
    if (PlanetView::_Instance) PlanetView::_Instance->AnimNextPlanet();
    engine::GameObject* mask = blackMask.get();
    auto* image = mask ? mask->getComponent<engine::Image>() : nullptr;
    const int planet = passState == 1 ? LastPlanetID : 0;
    // One closure serves both ways in, the immediate one and the end of the fade, so the mask is
    // taken away in the same step that shows the map.
    auto openMap = [mask, galaxy, planet, pass = passState == 1] {
        if (mask) mask->setActive(false);
        if (Galaxy3D::_instance) Galaxy3D::_instance->ShowLayer(galaxy, planet, pass);
    };
    // Without a mask image there is nothing to fade, and the map opens at once.
    if (!image) {
        openMap();
        return;
    }
    mask->setActive(true);
    // The previous fade left the alpha at 1, so it is reset here; otherwise the screen would go
    // black before the fade begins.
    image->color = {0, 0, 0, 0};
    engine()
        .tweens()
        .value(*mask, 0.0f, 1.0f, kFadeToMap, [image](float alpha) { image->color.a = alpha; })
        .onComplete(openMap);
}

void UIManagerData::CloseNextPlane() {
    Window()->is_Settlement = false;
    MusicManager::PlaySound(kClickSound);
    PlayOnCanvas("CloseNextPlanet", 8);
    // Layer 2 is where the victory state was played, so this takes it off before the main level
    // comes in on layer 0.
    PlayOnCanvas("None", 2);
    PlayOnCanvas("EnterMainLevel", 0);
    PlayOnBackground("Light03", 2);
    StopWinEffects();
    if (PlanetView::_Instance) PlanetView::_Instance->Is_Game_Over = true;
    if (UnlockDFManager::_instance) UnlockDFManager::_instance->RestartShootUnlockDF();
}

void UIManagerData::CloseNextPlane_An() {
    // Hides the root and also its parts, because PanelStep turns them on one by one and the next
    // victory should start with none of them showing.
    SetShown(NextPlanetRoot, false);
    SetShown(OverPlane, false);
    SetShown(SuccesImage, false);
    SetShown(NextButton, false);
}

void UIManagerData::NextPlanet_An() {
    // The same two states as in CloseNextPlane, used when a battle follows directly.
    PlayOnCanvas("None", 2);
    PlayOnCanvas("EnterMainLevel", 0);
}

void UIManagerData::ShowBottom() {
    // The bar enters once; while the flag is set, later calls neither replay the animation nor
    // repeat the equip check.
    if (isShowBottom) return;
    PlayOnCanvas("EnterMainLevelBottom", 0);
    // The entering animation shows the bar.
    if (UIScene::_instence) SetShown(UIScene::_instence->bottomGO, true);
    isShowBottom = true;
    if (EquipListManager::_instance) EquipListManager::_instance->CheckEquipEffect(1);
}

void UIManagerData::GuideInterEnd() {
    PlayOnCanvas("NextPlanet", 2);
    // Tells VictorySequence that its entry animation has already been played.
    is_play_end = true;
    // Holds a waiting victory back until GuideInterEnter clears the flag.
    Window()->is_OpenOtherWindow = true;
}

void UIManagerData::GuideInterEnter() {
    Window()->is_OpenOtherWindow = false;
}

void UIManagerData::PlayBackMusic() {
    MusicManager::PlayMusic(kMainTheme);
}
