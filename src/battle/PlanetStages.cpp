/*
 * Takes the planet through its fight: the approach, the shields, the conquest and, after a failed
 * conquest, the refill that starts the fight again. InitPlanet sets up a fresh planet and
 * ReloadPlanet a saved one; both call StopPlanetTimers before they write new data. The approach
 * goes from FirstStageAnim over Flytween to EndApproachMove and ChangeState. The conquest goes
 * from BeginConquest over Stagetween[1] to ConquestFailed, after which ReFullState and
 * FinishRefill make the planet ready again. CurStage decides which of these steps may act.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/Decorativestar.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetShip.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/RescueAnim.h"
#include "battle/StageManager.h"
#include "data/ReadAirshipData.h"
#include "engine/animation/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "platform/SDKFuc.h"
#include "rewards/ConquerFailed.h"
#include "rewards/DistanceResult.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "tutorial/Guide.h"

namespace {

constexpr int kTutorialPlanet = 1001;  // fought where it stands, without an approach
constexpr int kGuideShipRow = 1001;    // the airship row of the tutorial's guide ship
// Distances along kForward from the camera rig, as RigPoint takes them: the planet appears at 280,
// flies to 60 in the approach and then settles at 40.
constexpr float kSpawnDistance = 280.0f;
constexpr float kApproachEnd = 60.0f;
constexpr float kSettledDistance = 40.0f;
constexpr double kWaveStopLead = 5.0;  // no new enemies in the last seconds of the approach
constexpr double kWavePeriod = 3.0;
constexpr double kSettleTime = 5.0;
constexpr double kGuideShipDelay = 2.0;
constexpr double kGuideShipRelease = 1.0;
constexpr double kRefillTime = 1.0;
constexpr float kLayerPointShare = 0.9f;  // each layer holds this much of the one before
constexpr int kFailedStageText = 3;
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};
const glm::vec3 kDown{0.0f, -1.0f, 0.0f};

std::string PassedCount() {
    const LoadPassedPlanetRecord* record = LoadPassedPlanetRecord::_instance;
    return std::to_string(record ? record->passedPlanetList.size() : 0);
}

// The analytics event of a stage moment: the passed-planet count and the moment's suffix.
void LogStageEvent(const char* suffix) {
    // Two passed planets and the suffix ":1" give the value "2:1".
    if (SDKFuc::instance) SDKFuc::instance->LogEvent("game1", {{"stage", PassedCount() + suffix}});
}

float ConquerTimePercent() {
    if (!PlayerDataManager::_instance) return 0.0f;
    const BuffSum buffs = PlayerDataManager::_instance->GetAllBuffData();
    const auto found = buffs.find(DataStruct::CONQUER_TIME);
    return found == buffs.end() ? 0.0f : found->second.number_percent;
}

// Callers look the row up before they change anything, so an unknown id is logged and leaves the
// current planet as it was.
const DynamicPlanentDataStruct* PlanetRow(int PlanetID, const char* operation) {
    const PlanentDataMaganer* planets = PlanentDataMaganer::_instance;
    const DynamicPlanentDataStruct* row = planets ? planets->GetPlanetData(PlanetID) : nullptr;
    if (!row) engine::Log::error(std::string(operation) + ": no planet " + std::to_string(PlanetID));
    return row;
}

}  // namespace

// Adds to the rig's position along fixed world axes, whatever way the camera is turned.
// RigPoint(40, 8) with the rig at the origin gives (0, -8, 40); without a camera the origin itself
// is used.
glm::vec3 PlanetView::RigPoint(float forward, float down) const {
    const glm::vec3 rig =
        MainCamera::instance ? MainCamera::instance->gameObject().transform().position() : glm::vec3(0.0f);
    return rig + kForward * forward + kDown * down;
}

// Cuts off whatever could still act for the planet before: tweens, timed calls, spawners, tutorial
// steps and an awaited rescue. Their callbacks write the same fields that the new planet is about
// to set, so this has to come first.
void PlanetView::StopPlanetTimers() {
    Flytween.kill();
    lastPlanetExit_.kill();
    if (engine::GameObject* copy = lastPlanetCopy_.get()) copy->destroy();
    lastPlanetCopy_ = {};
    StopApproachWaves();
    // Turns a guide callback that still arrives for the old planet into one that does nothing.
    guideShipWaiting_ = false;
    if (engine::GameObject* guide = GuidePlane.get()) guide->destroy();
    GuidePlane = {};
    for (engine::Tween& timer : Stagetween) timer.kill();
    refillTween_.kill();
    if (engine::GameObject* effect = efshieldopen.get()) effect->destroy();
    efshieldopen = {};
    // 0 stands for no awaited landing, so ReFullState ignores craft that are still on their way.
    rescueLanding_ = 0;
    transportTutorialWaiting_ = false;
    // This drops a pending ShieldIncreaseEnd as well, so InitPlanet may set its own only after
    // this call.
    cancelAllInvokes();
    ClearAutoShips();
    if (engine::GameObject* effect = FirstEndPS.get()) effect->setActive(false);
}

void PlanetView::ShowShieldLayers() {
    // A planet without shield points has no layers, whatever its row says. The static value
    // follows the layers: 0.3 for three.
    if (ShieldPointMax <= 0) ShieldLevel = 0;
    shieldStatic = static_cast<float>(ShieldLevel) * 0.1f;
    if (engine::GameObject* shield = Shield.get()) shield->setActive(ShieldLevel > 0);
}

void PlanetView::InitPlanet(int PlanetID, int LastID) {
    const DynamicPlanentDataStruct* row = PlanetRow(PlanetID, "InitPlanet");
    if (!row) return;
    StopPlanetTimers();
    if (engine::GameObject* mesh = Mesh.get()) mesh->transform().setLocalScale(glm::vec3(1.0f));
    SetCurStage(Stage_Type::Distance);

    data = row;
    HealthMax = Health = static_cast<float>(row->HP);
    ShieldPointMax = static_cast<float>(row->Shield);
    // Number is a fraction: a shield of 200 with 0.5 becomes 300. With a Duration the maximum
    // later drops back to the row's value; a Duration of 0 sets no such call.
    if (const BUFFDataStruct* increase = GetBuffDataByType(DataStruct::PLANET_SHIELD_INCREASE)) {
        ShieldPointMax *= 1 + increase->Number;
        if (increase->Duration != 0)
            invoke("ShieldIncreaseEnd", increase->Duration,
                   [this] { ShieldPointMax = static_cast<float>(data->Shield); });
    }
    ShieldLevelMax = ShieldLevel = row->ShieldLevel;
    // Set after the increase, so that the shield starts full at the raised maximum.
    ShieldPoint = ShieldPointMax;
    reShieldPointTime = static_cast<float>(row->ReShieldTime);
    reShieldPoint = 0;
    ShowShieldLayers();

    curDistance = curDistanceMax;
    LastStageTimeMax = row->LastStageTimeMax;
    LastStageTime = 0;
    curPersons = 0;
    FirstShipState = 0;
    FlyFightStage = 0;
    alienprefab = nullptr;
    bGod = true;
    bActiveHideAlien = true;
    gameObject().transform().setPosition(RigPoint(kSpawnDistance));

    ChangeMesh(row->ID);
    LastPlanetID = LastID;
    SpawnPeoples();

    // Without an approach the planet is put at its settled place and ChangeState runs at once.
    // That works because CurStage was set to Distance above, the one stage from which ChangeState
    // acts.
    if (PlanetID != kTutorialPlanet && row->FlightTime > 0) {
        FirstStageAnim();
    } else {
        gameObject().transform().setPosition(RigPoint(kSettledDistance));
        ChangeState();
    }
    if (SDKFuc::instance) SDKFuc::instance->StartLevel(std::to_string(PlanetID));
}

void PlanetView::ReloadPlanet(int PlanetID, const StageDataStruct& stageData) {
    const DynamicPlanentDataStruct* row = PlanetRow(PlanetID, "ReloadPlanet");
    if (!row) return;
    StopPlanetTimers();

    data = row;
    HealthMax = static_cast<float>(row->HP);
    ShieldPointMax = static_cast<float>(row->Shield);
    LastStageTimeMax = row->LastStageTimeMax;
    reShieldPointTime = static_cast<float>(row->ReShieldTime);
    Health = stageData.healthNum;
    ShieldPoint = stageData.shieldNum;
    // The exponent below is the number of layers already lost. With 4 layers in the row and 2
    // left, a shield of 100 gets a maximum of 100 * 0.9 * 0.9 = 81.
    ShieldLevelMax = row->ShieldLevel;
    ShieldLevel = stageData.shieldLevel;
    // The current layer gets the maximum it had in the fight that was saved.
    ShieldPointMax *= std::pow(kLayerPointShare, static_cast<float>(ShieldLevelMax - ShieldLevel));
    ShowShieldLayers();

    // A negative value keeps ToPlayerShips3 from sending approach groups.
    FirstShipState = -1;
    bGod = false;
    bActiveHideAlien = true;
    alienprefab = nullptr;
    gameObject().transform().setPosition(RigPoint(kSettledDistance));
    ChangeMesh(row->ID);
    SpawnPeoples();

    const auto stage = static_cast<Stage_Type>(stageData.stage);
    // The saved time counts only for a fight saved in Over; one saved in Soldier begins its
    // conquest at 0. This has to be set before BeginConquest, which starts its countdown from it.
    LastStageTime = stage == Stage_Type::Over ? stageData.lastTime : 0;
    reShieldPoint = stage == Stage_Type::Soldier ? stageData.reSoldier : 0;
    // A fight saved in its conquest goes on with the conquest; its shields were broken and paid for then.
    if (stage == Stage_Type::Soldier || stage == Stage_Type::Over)
        BeginConquest();
    else
        SetCurStage(stage);
    // A loaded planet does not pass through ChangeState, so the spawners are opened here.
    if (stage == Stage_Type::Shield || stage == Stage_Type::Soldier || stage == Stage_Type::Over)
        OpenAutoShip();
}

void PlanetView::ChangeMesh(int id) {
    if (engine::GameObject* old = Mesh.get()) old->destroy();
    engine::GameObject* mesh =
        engine().instantiate(GameContent::PlanetRes + std::to_string(id), &gameObject());
    Mesh = mesh ? mesh->handle() : engine::ObjectHandle{};
    if (mesh) {
        mesh->setName("Mesh");
        mesh->layer = gameObject().layer;
        // Without a sphere collider oriRadius keeps its previous value. FirstStageShipGO uses it
        // to start the decoys outside the planet.
        if (const auto* collider = mesh->getComponent<engine::SphereCollider>()) oriRadius = collider->radius;
    }
    if (Decorativestar::instance) Decorativestar::instance->InitStar();
}

// Runs twice when there is a previous planet to see off. The first call plays the exit of its copy
// and returns; the end of the exit sets LastPlanetID to 0 and calls again, and that call starts
// the approach.
void PlanetView::FirstStageAnim() {
    engine::Tweens& tweens = engine().tweens();
    if (LastPlanetID > 0) {
        engine::GameObject* copy =
            engine().instantiate(GameContent::PlanetRes + std::to_string(LastPlanetID), &gameObject());
        if (copy) {
            copy->transform().setPosition(RigPoint(kSettledDistance));
            lastPlanetCopy_ = copy->handle();
            // The exit takes 2 + 3 = 5 s. The callback inserted at 4.6 s shows the effect 0.4 s
            // before the exit ends.
            lastPlanetExit_ = tweens.sequence(gameObject());
            lastPlanetExit_
                .append(
                    tweens.move(*copy, RigPoint(kSettledDistance, 8.0f), 2.0).setEase(engine::Ease::OutCirc))
                .append(tweens.move(*copy, RigPoint(0.0f, 9.0f), 3.0).setEase(engine::Ease::InExpo))
                .insertCallback(2.0 + 2.6,  // 2.6 s into the fall
                                [this] {
                                    if (engine::GameObject* effect = FirstEndPS.get())
                                        effect->setActive(true);
                                })
                .appendCallback([this] {
                    if (engine::GameObject* old = lastPlanetCopy_.get()) old->destroy();
                    lastPlanetCopy_ = {};
                    // Must be 0 before the next call, which would otherwise play the exit again.
                    LastPlanetID = 0;
                    FirstStageAnim();
                });
            return;
        }
        LastPlanetID = 0;  // no model of the previous planet to see off
    }

    // curDistance is measured to the settled place, not to the end of this move. It falls from 280
    // - 40 = 240 to 60 - 40 = 20 here, and the last move brings it to 0.
    const glm::vec3 end = RigPoint(kSettledDistance);
    waveTime_ = 0;
    Flytween = tweens.move(gameObject(), RigPoint(kApproachEnd), data->FlightTime)
                   .setEase(engine::Ease::Linear)
                   .onStart([this] { StartApproachWaves(); })
                   .onUpdate([this, end] {
                       curDistance = glm::distance(gameObject().transform().position(), end);
                       // StopApproachWaves sets the clock to -1, so the waves are stopped here
                       // once and not on each later step.
                       if (waveTime_ < 0) return;
                       waveTime_ += engine().deltaTime();
                       // The time is summed up in the flight's own update, so it stands still
                       // while the tutorial pauses Flytween. A flight of 60 s ends the waves at
                       // 55; one of 5 s or less ends them on the first update.
                       if (waveTime_ >= data->FlightTime - kWaveStopLead) StopApproachWaves();
                   })
                   .onComplete([this] { EndApproachMove(); });
}

void PlanetView::StartApproachWaves() {
    // When the guide ship goes out, the enemy groups wait until its tutorial step closes and
    // NewGuide's callback starts them. The decoys below come either way.
    if (!SendGuideShip()) ToPlayerShips3();
    waveClock_ = engine()
                     .tweens()
                     .value(gameObject(), 0.0f, 1.0f, kWavePeriod, [](float) {})
                     .setEase(engine::Ease::Linear)
                     .setLoops(engine::Tween::kEndless)
                     .onStepComplete([this] {
                         FirstStageShipGO();
                         FirstStageShipGO();
                     });
    if (engine::GameObject* effect = FirstEndPS.get()) effect->setActive(true);
}

bool PlanetView::SendGuideShip() {
    const LoadPassedPlanetRecord* record = LoadPassedPlanetRecord::_instance;
    // Exactly one passed planet, so the ship appears only in the approach that follows it. A false
    // result at any of these checks lets the caller start the enemy groups at once.
    if (!record || record->passedPlanetList.size() != 1) return false;
    if (!engine().prefs().getString(Guide::StepPreference(Guide::kGuideShipStep)).empty()) return false;
    if (PlayerDataManager::_instance && PlayerDataManager::_instance->isOldVersionPlayer) return false;
    const AirShipDataStruct* row = ReadAirshipData::_instance
                                       ? ReadAirshipData::_instance->SelectAirshipDataWithID(kGuideShipRow)
                                       : nullptr;
    const FlightPath path = GameContent::instance ? GameContent::instance->GetPlayerPath(1) : FlightPath{};
    if (!row || path.empty()) return false;
    // Created on the first waypoint, because MoveToTarget leaves waypoint 0 out of the path it
    // flies.
    engine::GameObject* ship = engine().instantiate(GameContent::AirShipRes + row->Key, path.front());
    if (!ship) return false;
    auto& guideShip = ship->addComponent<PlanetShip>();
    guideShip.waypoints = path;
    guideShip.bKill = true;  // it cannot die before its tutorial step
    guideShip.InitAirship(*row, &gameObject());
    GuidePlane = ship->handle();
    invoke("NewGuide", kGuideShipDelay, [this] { NewGuide(); });
    return true;
}

void PlanetView::NewGuide() {
    Flytween.pause();
    if (auto* ship = engine::componentOf<PlanetShip>(GuidePlane)) ship->tween.pause();
    guideShipWaiting_ = true;
    // The ship can be killed 2 + 1 = 3 s after it was sent, whether or not the step has closed by
    // then.
    invoke("GuideShipRelease", kGuideShipRelease, [this] {
        if (auto* ship = engine::componentOf<PlanetShip>(GuidePlane)) ship->bKill = false;
    });
    const engine::ObjectHandle self = gameObject().handle();
    const auto resume = [self](int step) {
        auto* planet = engine::componentOf<PlanetView>(self);
        // Clearing the flag makes a second call do nothing, so the guide's callback and the direct
        // call below cannot both restart the approach.
        if (step != Guide::kGuideShipStep || !planet || !planet->guideShipWaiting_) return;
        planet->guideShipWaiting_ = false;
        planet->ToPlayerShips3();
        planet->Flytween.resume();
        if (auto* ship = engine::componentOf<PlanetShip>(planet->GuidePlane)) ship->tween.resume();
    };
    Guide* guide = Guide::_instence;
    if (guide) guide->StartGuideNew(Guide::kGuideShipStep, GuidePlane.get(), resume);
    // Without the step waiting for the tap (no tutorial, or it ran before) the approach goes on at once.
    if (!guide || guide->stepNum != Guide::kGuideShipStep || guide->stepAirshpComming != 2)
        resume(Guide::kGuideShipStep);
}

void PlanetView::StopApproachWaves() {
    // The negative state also covers a ToPlayerShips3 that comes from the guide step, which
    // cancelling the timed calls would not stop.
    FirstShipState = -1;
    cancelInvoke("ToPlayerShips3");
    cancelInvoke("ReRandFiretStageFight");
    localdata = nullptr;
    waveClock_.kill();
    waveTime_ = -1;
}

void PlanetView::EndApproachMove() {
    if (engine::GameObject* effect = FirstEndPS.get()) effect->setActive(false);
    Player* player = Player::instance;
    if (DistanceResult::_instance)
        DistanceResult::_instance->ShowLayer(player ? player->DestroyPlanes : 0,
                                             player ? static_cast<int>(player->Health) : 0,
                                             player ? player->FirstStageAllPlanes : 0);
    else
        ChangeState();  // no summary to close
    if (player) player->ChangeState(2);
    const glm::vec3 end = RigPoint(kSettledDistance);
    // Covers the last 20 units, from 60 to 40, in 5 s. The stage may change during this move, as
    // nothing here waits for it.
    Flytween =
        engine()
            .tweens()
            .move(gameObject(), end, kSettleTime)
            .setEase(engine::Ease::Linear)
            .onUpdate([this, end] { curDistance = glm::distance(gameObject().transform().position(), end); });
}

void PlanetView::ChangeState() {
    if (CurStage != Stage_Type::Distance) return;  // the approach ends once
    bGod = false;
    OpenAutoShip();
    SetCurStage(ShieldLevel > 0 ? Stage_Type::Shield : Stage_Type::Over);
    LogStageEvent(":1");
    engine::Log::info("Game1");
}

// Does nothing until a conquest has failed at least once; after that it lets the fight skip to the
// conquest.
void PlanetView::ReadyOverStage() {
    if (FailedCount > 0) OverStage();
}

void PlanetView::OverStage() {
    // The conquest cannot start during the approach, nor a second time while it runs. ReloadPlanet
    // calls BeginConquest directly, since CurStage may still be Over from the fight before.
    if (CurStage == Stage_Type::Distance || CurStage == Stage_Type::Over) return;
    BeginConquest();
}

void PlanetView::BeginConquest() {
    ShieldLevel = 0;
    ShieldPoint = 0;
    if (engine::GameObject* shield = Shield.get()) shield->setActive(false);
    SetCurStage(Stage_Type::Over);
    if (LastStageTimeMax > 0) {
        // Worked out from the row and not from the field, so that a repeated conquest does not add
        // the buff twice: 60 s with 0.25 gives 75 each time. A limit of 0 or less means no
        // countdown.
        LastStageTimeMax = data->LastStageTimeMax * (1 + ConquerTimePercent());
        // A loaded conquest goes on where it stopped: 20 s into 75 leaves a tween of 55 s. A saved
        // time beyond the limit gives a length of 0 rather than a negative one.
        const float from = LastStageTime;
        // A countdown left running would go on writing LastStageTime and could fail the new
        // conquest too early.
        Stagetween[1].kill();
        Stagetween[1] =
            engine()
                .tweens()
                .value(gameObject(), from, LastStageTimeMax, std::max(0.0f, LastStageTimeMax - from),
                       [this](float elapsed) { LastStageTime = elapsed; })
                .setEase(engine::Ease::Linear)
                .onComplete([this] { ConquestFailed(); });
    } else {
        engine::Log::info("征服阶段不限时");
    }
    if (data->ShieldLevel > 0) LogStageEvent(":2");
}

void PlanetView::ConquestFailed() {
    bGod = true;
    if (StageManager::_instance) StageManager::_instance->ShowStageTxt(kFailedStageText);
    // Each failure takes a new number, by which ReFullState tells the craft of this landing from
    // those of an earlier one.
    rescueLanding_ = ++rescues_;
    RescueAnim::Addthis(rescueLanding_);
    const std::string id = std::to_string(data->ID);
    if (SDKFuc::instance) SDKFuc::instance->OutLevel(id, 1);
    // Raised before the event is logged, so that its count includes this failure: planet 1005 with
    // a count of 0 logs "1005;1".
    SetFailedCount(FailedCount + 1);
    if (SDKFuc::instance)
        SDKFuc::instance->LogEvent("Failed", {{"count", id + ";" + std::to_string(FailedCount)}});
}

void PlanetView::ReFullState(int rescue) {
    // The first craft of the awaited landing refills; the others, and craft of an earlier landing or of
    // another planet, do nothing.
    if (rescueLanding_ == 0 || rescue != rescueLanding_) return;
    rescueLanding_ = 0;
    const GameContent* content = GameContent::instance;
    if (content && content->efSheildOpen)
        efshieldopen = engine().instantiate(*content->efSheildOpen, &gameObject()).handle();
    // Health is overwritten on each step of this second. bGod, set when the conquest failed, stays
    // on until FinishRefill clears it.
    refillTween_ =
        engine()
            .tweens()
            .value(gameObject(), Health, HealthMax, kRefillTime, [this](float hull) { Health = hull; })
            .onComplete([this] { FinishRefill(); });
}

void PlanetView::FinishRefill() {
    if (engine::GameObject* effect = efshieldopen.get()) effect->destroy();
    efshieldopen = {};
    bGod = false;
    // Returns to the row's plain shield, without any increase that InitPlanet applied.
    ShieldPointMax = ShieldPoint = static_cast<float>(data->Shield);
    ShieldLevel = data->ShieldLevel;
    ShowShieldLayers();
    // BeginConquest counts from this value, so the next conquest gets its full time.
    LastStageTime = 0;
    // Without layers the stage is left to AdjustShield instead of being set to Shield.
    if (ShieldLevel <= 0)
        AdjustShield(0);
    else
        SetCurStage(Stage_Type::Shield);
    // Last, so that nothing the window does can keep the planet from its refill.
    if (ConquerFailed::_instance) ConquerFailed::_instance->ShowLayer();
}

void PlanetView::SetCurStage(Stage_Type stage) {
    CurStage = stage;
    if (StageManager::_instance) StageManager::_instance->SetStage(stage);
}

// Changes the field and the stored preference together, so that the two stay equal.
void PlanetView::SetFailedCount(int count) {
    FailedCount = count;
    engine().prefs().setInt("PlanetFailedCount", count);
}

// The target is relative to the present scale, so a second call after the first has finished would
// shrink the mesh to 0.65 * 0.65, about 0.42 of its size.
void PlanetView::AnimNextPlanet() {
    if (engine::GameObject* mesh = Mesh.get())
        engine().tweens().scale(*mesh, mesh->transform().localScale() * 0.65f, 0.5);
}
