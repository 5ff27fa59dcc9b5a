/*
 * Drives the battle's figures from the stage state, once per frame. In the approach flight it
 * polls the player's counters and runs the combo window; in the later stages it ages recorded hits
 * and redraws the current rate. AddCurDps feeds hits into tempDpsList, ChangeTempDpsList fades
 * them, and RefreshCurDps adds their sum to the airship rate set through SetAirDps. StageManager
 * and ComboManager must exist before the first update, and Player too in the approach flight.
 */
#include "state/DPSManager.h"

#include <cmath>
#include <string>

#include "battle/ComboManager.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "data/NumberText.h"
#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Text.h"
#include "state/UnlockDFManager.h"
#include "ui/UIManagerData.h"

DPSManager* DPSManager::_instance = nullptr;

namespace {

constexpr float kFullTime = 0.2f;  // a hit counts fully this long
constexpr float kFadeEnd = 1.5f;   // then fades linearly to nothing at this age
constexpr double kAirDpsCountUp = 0.4;

void Show(const engine::ObjectHandle& handle, std::string text) {
    if (auto* widget = engine::componentOf<engine::Text>(handle)) widget->text = std::move(text);
}

void ShowRate(const engine::ObjectHandle& handle, float rate) {
    Show(handle, UIManagerData::UnitConversion(std::floor(rate)));
}

bool Shown(const engine::ObjectHandle& handle) {
    return handle && handle->activeSelf();
}

void Hide(const engine::ObjectHandle& handle) {
    if (engine::GameObject* object = handle.get()) object->setActive(false);
}

}  // namespace

DPSManager::~DPSManager() {
    // The check keeps an old instance that is destroyed late from clearing the pointer to a newer
    // one.
    if (_instance == this) _instance = nullptr;
}

void DPSManager::created() {
    _instance = this;
}

void DPSManager::started() {
    doubleHit = 0;
    curDoubleHit = 0;
    UpdateAirDps();
    SetI18n();
}

void DPSManager::update(float deltaTime) {
    switch (StageManager::_instance->state) {
        case Stage_Type::Distance:
            // Kills are read before the window shrinks, so a kill in this frame renews it first:
            // with the default 2 s and a 0.1 s step, 1.9 s remain.
            RefreshAtk();
            if (isComputeDoubleHit) {
                curDoubleHit -= deltaTime;
                if (curDoubleHit < 0) BreakDoubleHit();
            }
            break;
        case Stage_Type::Shield:
        case Stage_Type::Soldier:
        case Stage_Type::Over:
            ComboManager::_intance->CloseCombo();
            // Hits age every frame, but the text changes only each `dpsTime`. Aging comes first so
            // that the refresh sums current figures.
            ChangeTempDpsList();
            curDpsTime += deltaTime;
            if (curDpsTime >= dpsTime) {
                RefreshCurDps();
                curDpsTime = 0;
            }
            break;
        case Stage_Type::Null:
            break;
    }
}

void DPSManager::AddCurDps(float addDps) {
    addDpsCount += 1;
    // A new hit counts fully; it is aged with the others by the per-frame step, from its own time.
    tempDpsList.push_back({addDpsCount, addDps, addDps, 0.0f, engine().time()});
    RefreshCurDps();
    // The hit has just redrawn the rate, so the wait for the next periodic refresh starts over.
    curDpsTime = 0;
}

void DPSManager::UpdateAirDps() {
    // Without the airship collection (a battle interface on its own) no airship flies.
    SetAirDps(UnlockDFManager::_instance ? UnlockDFManager::_instance->GetAllEquipDFDps() : 0.0f);
}

void DPSManager::SetAirDps(float dps) {
    if (dps > airDpsNum)
        engine().tweens().value(gameObject(), airDpsNum, dps, kAirDpsCountUp,
                                [this](float value) { ShowRate(airDps, value); });
    else
        ShowRate(airDps, dps);
    // The old rate is the start of the count-up, so it is replaced only after the tween has been
    // created.
    airDpsNum = dps;
    // The base takes the new rate at once, without the count-up, and the current rate shows it
    // without hits until the next RefreshCurDps.
    SetCurBaseDps(dps);
}

void DPSManager::SetCurBaseDps(float dps) {
    curDpsNum = dps;
    ShowRate(curDps, dps);
}

void DPSManager::switchState(int state) {
    auto* animator = gameObject().getComponent<engine::Animator>();
    switch (state) {
        case 0:
            Hide(DpsGO);
            Hide(AtkGO);
            killCount = 0;
            lastKillCount = 0;
            break;
        case 1:
            // A panel that is already up does not replay its animation when the same state is
            // requested again.
            if (!Shown(AtkGO) && animator) animator->Play("switchAtk", 0);
            break;
        case 2:
            if (!Shown(DpsGO) && animator) animator->Play("switchDps", 0);
            break;
        default:
            break;
    }
}

void DPSManager::SetI18n() {
    if (!ReadTextConfig::_instance) return;  // a battle built without the start-up's tables
    const ReadTextConfig& texts = *ReadTextConfig::_instance;
    Show(curDpsTxt, texts.GetText("Stage", "curDps"));
    Show(airDpsTxt, texts.GetText("Stage", "airDps"));
}

void DPSManager::RefreshCurDps() {
    // Only samples not yet summed are added: with 10 and 20 already in keptSum_, a new hit of 5
    // adds 5 to 30 and leaves the first two untouched.
    for (; summedSamples_ < tempDpsList.size(); ++summedSamples_)
        keptSum_ += tempDpsList[summedSamples_].curNum;
    ShowRate(curDps, keptSum_ + curDpsNum);
}

void DPSManager::RefreshAtk() {
    const Player& player = *Player::instance;
    if (killCount < static_cast<float>(player.DestroyPlanes)) {
        killCount = static_cast<float>(player.DestroyPlanes);
        // The combo grows by one per refresh that finds a higher total, so a jump from 3 to 5
        // ships adds one. The first step only starts the window; the display begins at 2.
        doubleHit += 1;
        isComputeDoubleHit = true;
        if (doubleHit > 1) {
            ComboManager::_intance->SetComboNum(doubleHit);
            ComboManager::_intance->ShowCombo();
        }
        curDoubleHit = doubleHitTime;
    }
    Show(killNum, std::to_string(player.DestroyPlanes));
    // Health is displayed as the hits taken, so a rise means a new hit. This check follows the
    // kill check, so a kill and a hit found together leave no combo.
    if (injureCount < player.Health) BreakDoubleHit();
    injureCount = player.Health;
    Show(injuredNum, GeneralNumberText(player.Health));
}

void DPSManager::BreakDoubleHit() {
    isComputeDoubleHit = false;
    doubleHit = 0;
    ComboManager::_intance->CloseCombo();
}

void DPSManager::ChangeTempDpsList() {
    const double now = engine().time();
    for (TempDps& sample : tempDpsList) {
        sample.time = static_cast<float>(now - sample.recordedAt);
        // The figure is recomputed from the full damage and the true age, so frame rate does not
        // affect the fade. A hit of 30 counts 30 up to 0.2 s, then 30 * (1.5 - 0.6) / 1.5 = 18 at
        // 0.6 s.
        sample.curNum = sample.time <= kFullTime ? sample.targetNum
                                                 : sample.targetNum * (kFadeEnd - sample.time) / kFadeEnd;
    }
    std::erase_if(tempDpsList, [](const TempDps& sample) { return sample.time > kFadeEnd; });
    // Erasing shifts the samples and aging changes their values, so the kept sum and its count
    // must be reset together.
    keptSum_ = 0;
    summedSamples_ = 0;
}
