/*
 * Shows the current planet's fight on the stage widgets and saves its progress. SetStage is the
 * switch between stages: it picks the visible bar group and adjusts the meter, bottom bar, missile
 * list and skip button to match. Between switches, update polls PlanetView every frame through the
 * four refresh methods, then counts towards the next save. Each text keeps the figure it was last
 * made from, so an unchanged frame builds no strings. The instance is published in created, and
 * started must run before the stage, captions and blinking countdown are in order.
 */
#include "battle/StageManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "battle/AutomaticMissile.h"
#include "battle/PlanetView.h"
#include "battle/StageDataStruct.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "rewards/BoxAction.h"
#include "rewards/ConquerFailed.h"
#include "rewards/DistanceResult.h"
#include "state/DPSManager.h"
#include "state/LoadPassedPlanetRecord.h"
#include "tutorial/Guide.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

StageManager* StageManager::_instance = nullptr;

namespace {

// The stage and caption animations play on separate layers of this object's animator, so starting
// one does not replace the other. The jump button's layer belongs to the bottom bar's animator.
constexpr int kShowStageLayer = 0;
constexpr int kStageTextLayer = 1;
constexpr int kJumpButtonLayer = 6;
constexpr double kTrailSeconds = 0.4;
constexpr int kBottomBarPlanet = 1002;  // its bottom bar enters with a conquest stage without shields

// A bar's fill; a bar without a maximum shows empty.
float Ratio(float value, float maximum) {
    // Values above the maximum are not cut here: 150 of 100 gives 1.5, so callers limit the value
    // first.
    return maximum > 0 ? value / maximum : 0.0f;
}

void SetFill(const engine::ObjectHandle& image, float fill) {
    if (auto* widget = engine::componentOf<engine::Image>(image)) widget->setFillAmount(fill);
}

void SetText(const engine::ObjectHandle& text, std::string content) {
    if (auto* widget = engine::componentOf<engine::Text>(text)) widget->text = std::move(content);
}

// Sets `text` to make(figure) unless it was last made from a figure with the same bits (-0 is written
// otherwise than 0): an unchanged figure makes no new text.
template <class Figure, class Make>
void ShowFigure(const engine::ObjectHandle& text, std::optional<Figure>& shown, const Figure& figure,
                Make make) {
    // Comparing bytes needs a Figure without padding, which holds for int, float and the two
    // floats of BarFigures. A NaN also matches itself this way, where == would rebuild the text
    // every frame.
    if (shown && std::memcmp(&*shown, &figure, sizeof(Figure)) == 0) return;
    shown = figure;
    SetText(text, make(figure));
}

void SetShown(const engine::ObjectHandle& object, bool shown) {
    if (engine::GameObject* go = object.get()) go->setActive(shown);
}

std::string Seconds(float seconds) {
    // The cast drops the fraction, so callers round first, up or down as their countdown needs.
    return std::to_string(static_cast<int>(seconds)) + "s";
}

// "{0:P0}": a ratio as a whole percentage.
std::string Percent(float ratio) {
    // Halves round away from zero: 0.125 becomes 12.5 and shows as 13%.
    return std::to_string(static_cast<long long>(std::round(static_cast<double>(ratio) * 100.0))) + "%";
}

// A bar whose background trails behind: a drop shows on the bar at once while the background slides down
// from the value last shown, over the maximum last shown.
struct TrailingBar {
    // The members are references because the struct is a temporary built for each refresh; the
    // values, the tween and the text's figure live on in StageManager.
    const engine::ObjectHandle& bar;
    const engine::ObjectHandle& background;
    const engine::ObjectHandle& numbers;  // Text: "value/maximum"
    float& curNum;
    float& maxNum;
    engine::Tween& trail;
    std::optional<StageManager::BarFigures>& shown;

    void Refresh(float value, float maximum) {
        auto* trailing = engine::componentOf<engine::Image>(background);
        // This comparison must come before curNum is overwritten below, as it needs the value of
        // the previous refresh. Falling from 80 to 50 of 100 puts the bar at 0.5 at once while the
        // background slides from 0.8 to 0.5. A rise leaves the background alone.
        if (curNum > value && trailing) {
            const float from = Ratio(curNum, maxNum);
            trailing->setFillAmount(from);
            // The earlier slide has to stop first, or two tweens would write the same fill during
            // quick successive drops.
            trail.kill();
            trail = engine::Engine::current().tweens().value(
                trailing->gameObject(), from, Ratio(value, maxNum), kTrailSeconds,
                [trailing](float fill) { trailing->setFillAmount(fill); });
        }
        maxNum = maximum;
        curNum = std::min(value, maximum);
        SetFill(bar, Ratio(curNum, maxNum));
        // Rounding up keeps a remainder visible: 0.3 points left read as 1, and 0 appears only
        // when nothing is left.
        ShowFigure(numbers, shown, StageManager::BarFigures{std::ceil(curNum), std::ceil(maxNum)},
                   [](const StageManager::BarFigures& figures) {
                       return UIManagerData::UnitConversion2(figures.value) + "/" +
                              UIManagerData::UnitConversion2(figures.maximum);
                   });
    }
};

void HideBottomBar() {
    if (UIScene::_instence) SetShown(UIScene::_instence->bottomGO, false);
    if (UIManagerData::Instence) UIManagerData::Instence->isShowBottom = false;
}

void ShowBottom() {
    if (UIManagerData::Instence) UIManagerData::Instence->ShowBottom();
}

void SwitchMeter(int state) {
    if (DPSManager::_instance) DPSManager::_instance->switchState(state);
}

// The flight summary of this planet starts the free-counselor lesson: the shield stage leaves the bottom
// bar to it.
bool FreeCounselorLessonDue() {
    const DistanceResult* summary = DistanceResult::_instance;
    // The passed planets plus one give the number of the planet now being fought: with a lesson
    // count of 3, the lesson is due once two planets are passed. Without a summary it is never
    // due.
    return summary && static_cast<int>(LoadPassedPlanetRecord::_instance->passedPlanetList.size()) + 1 ==
                          summary->freeCouselorPlanetCount;
}

}  // namespace

StageManager::~StageManager() {
    // A newer manager may already have taken the pointer, so only its current owner clears it.
    if (_instance == this) _instance = nullptr;
}

void StageManager::created() {
    _instance = this;
}

void StageManager::started() {
    // Replaces the Distance value that state is declared with, so nothing is saved until a stage
    // is set from outside.
    SetStage(Stage_Type::Null);
    ShowLanguageTips();
    SetCaptions();
    // The trailing backgrounds are written only when a value drops, so they need a defined empty
    // start.
    SetFill(shieldImgBg, 0);
    SetFill(soldierImgBg, 0);
    StartCountDownBlink();
}

void StageManager::update(float deltaTime) {
    RefreshDistance();
    RefreshShield();
    RefreshSoldier();
    RefreshSmallSoldier();
    // The bars stay current even without a fight, but the save clock stands still, so a Null stage
    // is not written over the saved record from here.
    if (state == Stage_Type::Null) return;
    recordSaveTime += deltaTime;
    if (recordSaveTime >= saveTime) {
        SaveStageData();
        // Starting again from zero drops any excess: a frame of 3.5 seconds with a period of 1
        // saves once, not three times.
        recordSaveTime = 0;
    }
}

void StageManager::SetStage(Stage_Type type) {
    // Set before anything else because ShowJumpBtn, called further down, reads the member rather
    // than the argument.
    state = type;
    SetShown(distanceGO, type == Stage_Type::Distance);
    SetShown(shieldGO, type == Stage_Type::Shield);
    // Soldier and Over share the hull group; RefreshSmallSoldier decides which timer its small bar
    // shows.
    SetShown(soldierGO, type == Stage_Type::Soldier || type == Stage_Type::Over);

    if (type == Stage_Type::Distance || type == Stage_Type::Shield || type == Stage_Type::Over) {
        if (auto* animator = gameObject().getComponent<engine::Animator>())
            animator->Play("ShowStage", kShowStageLayer, 0);
    }

    const PlanetView* planet = PlanetView::_Instance;
    // Without a planet view the stage counts as one without shields. This decides how conquest
    // opens: with shields it gets the caption, without them it gets none, and the bottom bar
    // enters only on the one planet named above.
    const bool hasShields = planet && planet->ShieldLevelMax != 0;
    if (type == Stage_Type::Over && !hasShields &&
        PlanentDataMaganer::_instance->used_planet_data->ID == kBottomBarPlanet)
        ShowBottom();
    if (type == Stage_Type::Shield && !FreeCounselorLessonDue()) ShowBottom();

    if (type == Stage_Type::Soldier) ShowStageTxt(2);
    if (type == Stage_Type::Over && hasShields) ShowStageTxt(1);

    bool fighting = false;
    switch (state) {
        case Stage_Type::Distance:
            SwitchMeter(1);
            HideBottomBar();
            break;
        case Stage_Type::Null:
            isShowAutoMissile = false;
            SwitchMeter(0);
            HideBottomBar();
            break;
        case Stage_Type::Shield:
        case Stage_Type::Soldier:
        case Stage_Type::Over:
            // The list opens on the first fighting stage, whichever it is, and the flag keeps
            // later changes such as Shield to Soldier to Over from opening it again. Only Null
            // clears the flag, so the next battle opens it anew.
            if (!isShowAutoMissile) {
                isShowAutoMissile = true;
                if (AutomaticMissile::_instence) AutomaticMissile::_instence->ShowListInvoke();
            }
            SwitchMeter(2);
            fighting = true;
            break;
    }
    if (AutomaticMissile::_instence) AutomaticMissile::_instence->SetShow(fighting);

    // Runs on every stage change, so leaving Shield also takes the button away.
    ShowJumpBtn();
    if (BoxAction::_instance)
        BoxAction::_instance->SetShow(state != Stage_Type::Null && state != Stage_Type::Distance);

    // The lesson starts only for a conquest with a time limit; a maximum of 0 means the hull can
    // be fought without one.
    if (state == Stage_Type::Over && planet && planet->LastStageTimeMax > 0 && Guide::_instence)
        Guide::_instence->StartGuideNew(3, nullptr, nullptr);
}

void StageManager::ShowJumpBtn() {
    // The conquest-failed window hides the button while it is open; its closing shows it again.
    const bool failedWindowOpen = ConquerFailed::_instance && ConquerFailed::_instance->isShow;
    const PlanetView* planet = PlanetView::_Instance;
    auto* bottomAnimator =
        UIScene::_instence ? engine::componentOf<engine::Animator>(UIScene::_instence->bottomGO) : nullptr;
    // The bottom bar's animations show and hide the button.
    if (!failedWindowOpen && state == Stage_Type::Shield && planet && planet->FailedCount > 0) {
        // Each call made while the conditions hold plays the entry again, since this branch does
        // not check whether the button is already up.
        if (bottomAnimator) bottomAnimator->Play("ShowJumpBtn", kJumpButtonLayer, 0);
        SetShown(jumpStageBtn, true);
    } else if (jumpStageBtn && jumpStageBtn->activeSelf()) {
        // Reached only while the button is active, so repeated calls outside the shield stage do
        // not replay the exit.
        if (bottomAnimator) bottomAnimator->Play("HideJumpBtn", kJumpButtonLayer, 0);
        SetShown(jumpStageBtn, false);
    }
}

void StageManager::ShowStageTxt(int) {
    engine::GameObject* caption = text.get();
    if (!caption) return;
    // Parent, position and scale are all set again so that the animation starts from the same pose
    // wherever the caption was left.
    caption->setParent(&gameObject(), false);
    caption->transform().setLocalPosition({0.0f, 41.0f, 0.0f});
    caption->transform().setLocalScale(glm::vec3(1.0f));
    SetText(text, "");
    if (auto* animator = gameObject().getComponent<engine::Animator>())
        animator->Play("ShowTxt", kStageTextLayer, 0);
}

void StageManager::SaveStageData() {
    const PlanetView* planet = PlanetView::_Instance;
    if (!planet) return;
    StageDataStruct record;
    record.stage = static_cast<int>(state);
    record.shieldLevel = planet->ShieldLevel;
    record.shieldNum = planet->ShieldPoint;
    record.healthNum = planet->Health;
    // Despite its name, this field keeps the refill timer, the figure RefreshSmallSoldier shows
    // during the Soldier stage.
    record.reSoldier = planet->reShieldPoint;
    record.lastTime = planet->LastStageTime;
    record.planetId = PlanentDataMaganer::_instance->used_planet_data->ID;
    // The text is made again only when a field changed.
    if (!savedStage_ || !SameStageData(*savedStage_, record)) {
        savedStageText_ = StageDataToJson(record);
        // Record and text must change together, because the next comparison takes savedStage_ as
        // the source of savedStageText_.
        savedStage_ = record;
    }
    // Written on every call, even with an unchanged text, so the record returns if the preference
    // was cleared or replaced in between.
    engine().prefs().setString("StageData", savedStageText_);
}

void StageManager::RefreshDistance() {
    const PlanetView* planet = PlanetView::_Instance;
    if (!planet) return;
    distanceMaxNum = planet->curDistanceMax;
    // Limiting the distance keeps an overshoot at 100%: 130 of 120 is shown as 120 of 120, while
    // 30 of 120 gives 25%.
    distanceCurNum = std::min(planet->curDistance, distanceMaxNum);
    const float ratio = Ratio(distanceCurNum, distanceMaxNum);
    SetFill(distanceImg, ratio);
    ShowFigure(distanceTxt, distanceShown_, ratio, Percent);
}

void StageManager::RefreshShield() {
    const PlanetView* planet = PlanetView::_Instance;
    if (!planet) return;
    TrailingBar{shieldImg, shieldImgBg, shieldTxt, shieldCurNum, shieldMaxNum, shieldTrail_, shieldShown_}
        .Refresh(planet->ShieldPoint, planet->ShieldPointMax);
    ShowFigure(shieldLevelTxt, shieldLevelShown_, planet->ShieldLevel,
               [](int level) { return std::to_string(level); });
}

void StageManager::RefreshSoldier() {
    const PlanetView* planet = PlanetView::_Instance;
    if (!planet) return;
    TrailingBar{soldierImg,    soldierImgBg,  soldierTxt,   soldierCurNum,
                soldierMaxNum, soldierTrail_, soldierShown_}
        .Refresh(planet->Health, planet->HealthMax);
    Guide* guide = Guide::_instence;
    // The test for a zero maximum avoids the division. The boundary is included, so 60 of 100
    // already counts, and the tip is requested on each frame while the guide remains in that
    // state.
    const bool hullBelowTip =
        planet->HealthMax != 0 && static_cast<double>(planet->Health) / planet->HealthMax <= 0.6;
    if (hullBelowTip && guide && guide->stepNum == 1 && guide->inPeopleTip) guide->ShowPeopleTip2();
}

void StageManager::RefreshSmallSoldier() {
    const PlanetView* planet = PlanetView::_Instance;
    if (!planet) return;
    if (state == Stage_Type::Over) {
        lastTime = planet->LastStageTime;
        lastTimeMax = planet->LastStageTimeMax;
        const bool limited = lastTimeMax > 0;
        SetShown(soldierSmallBarGO, limited);
        SetShown(countDownTime, limited);
        if (limited) {
            // Time past the limit would fill the bar beyond 1 and turn the countdown negative.
            lastTime = std::min(lastTime, lastTimeMax);
            SetFill(soldierSmallImg, lastTime / lastTimeMax);
        }
        // Rounded up, so 12.4 of 30 seconds elapsed shows 18s, and 0s appears only when the limit
        // is reached.
        ShowFigure(countDownTime, countDownShown_, std::ceil(lastTimeMax - lastTime), Seconds);
    } else if (state == Stage_Type::Soldier) {
        reSoldier = planet->reShieldPoint;
        soldierMax = planet->reShieldPointTime;
        reSoldier = std::min(reSoldier, soldierMax);
        SetFill(soldierSmallImg, Ratio(reSoldier, soldierMax));
        SetShown(countDownTime, true);
        // Rounded down, unlike the conquest countdown: 2.5 of 10 shows 7s, and the last second
        // reads 0s. Both stages share countDownShown_ because they write the same text widget.
        ShowFigure(countDownTime, countDownShown_, std::floor(soldierMax - reSoldier), Seconds);
    }
}

void StageManager::ShowLanguageTips() {
    const bool chinese = engine::isChinese(engine().language());
    for (const auto* tip : {&distanceTip_cn, &shieldTip_cn, &soldierTip_cn}) SetShown(*tip, chinese);
    for (const auto* tip : {&distanceTip_us, &shieldTip_us, &soldierTip_us}) SetShown(*tip, !chinese);
}

void StageManager::SetCaptions() {
    const ReadTextConfig* texts = ReadTextConfig::_instance;
    // Without the text table the captions keep what the scene gave them.
    if (!texts) return;
    const struct {
        const engine::ObjectHandle& caption;
        const char* id;
    } captions[] = {{txtJumpStage, "jumpStage"},
                    {distanceI18nTxt, "distance"},
                    {shieldI18nTxt, "shield"},
                    {soldierI18nTxt, "soldier"}};
    for (const auto& [caption, id] : captions) {
        // Caught inside the loop, so a missing entry costs only its own caption and the rest are
        // still set.
        try {
            SetText(caption, texts->GetText("Stage", id));
        } catch (const std::out_of_range&) {
            engine::Log::error(std::string("StageManager: no text Stage/") + id);
        }
    }
}

void StageManager::StartCountDownBlink() {
    auto* countdown = engine::componentOf<engine::Text>(countDownTime);
    if (!countdown) return;
    countdown->color.a = 0;
    // The alpha rises for one second and falls for the next, without end. Call this once, as a
    // second call would add another tween on the same alpha.
    engine()
        .tweens()
        .value(countdown->gameObject(), 0.0f, 1.0f, 1.0,
               [countdown](float alpha) { countdown->color.a = alpha; })
        .setEase(engine::Ease::Linear)
        .setLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
}
