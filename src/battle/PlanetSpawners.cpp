/*
 * Sends the ships around the planet: repeating spawners for each kind, the enemy groups of the
 * approach and the decoys that fly past. OpenAutoShip starts the spawners, unless the transport
 * tutorial begins instead; that calls OpenAutoShip again when its step closes. ToPlayerShips3 and
 * ReRandFiretStageFight form a chain of timed calls over FirstShipState, FlyFightStage and
 * localdata: the first sends groups under the current rule, the second moves on to the next rule.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/EnemyGroup.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetShipGroup.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/Transporter.h"
#include "data/ReadAirshipData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/animation/Tweens.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "tutorial/Guide.h"

namespace {

constexpr int kTransportTutorialShip = 4000;
constexpr size_t kTransportTutorialPassed = 2;  // planets passed when the tutorial comes
constexpr const char* kTransportTutorialDone = "TransporterGuide";
constexpr double kTutorialPause = 5.5;    // the tutorial ship stops and its step shows
constexpr double kTutorialRelease = 1.0;  // after that it can be shot down
constexpr float kMostProbability = 0.9f;  // a buff of 90 % sends ten times as often, at most
constexpr int kFirstDecoy = 1001;
constexpr int kLastDecoy = 1059;
constexpr double kDecoyFlight = 3.5;
const glm::vec3 kLeft{-1.0f, 0.0f, 0.0f};
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};

const AirShipDataStruct* AirshipRow(int id) {
    return ReadAirshipData::_instance ? ReadAirshipData::_instance->SelectAirshipDataWithID(id) : nullptr;
}

// A crossing ship of the row, flying on its own from its first frame.
Transporter* SendCrossingShip(engine::Engine& engine, const AirShipDataStruct& row,
                              engine::GameObject& planet) {
    engine::GameObject* ship = engine.instantiate(GameContent::AirShipRes + row.Key, glm::vec3(0.0f));
    if (!ship) return nullptr;
    auto& crossing = ship->addComponent<Transporter>();
    crossing.InitAirShip(row, &planet);
    return &crossing;
}

// The time scale of a spawner whose sending grows more likely by the buff: 1 / (1 - P), with P kept
// between none and kMostProbability.
float ProbabilityScale(DataStruct::Buff_Type buff) {
    if (!PlayerDataManager::_instance) return 1.0f;
    const BuffSum buffs = PlayerDataManager::_instance->GetAllBuffData();
    const auto found = buffs.find(buff);
    if (found == buffs.end()) return 1.0f;
    const float percent = found->second.number_percent;
    // A NaN counts as no buff, since clamping would not remove it. P 0.5 gives a scale of 2, so a
    // period of 20 s passes in 10; the upper limit also keeps the divisor from reaching zero.
    const float p = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, kMostProbability);
    return 1.0f / (1.0f - p);
}

}  // namespace

void PlanetView::OpenAutoShip() {
    // A second start replaces the spawners of the first.
    ClearAutoShips();
    const LoadPassedPlanetRecord* record = LoadPassedPlanetRecord::_instance;
    const bool oldPlayer = PlayerDataManager::_instance && PlayerDataManager::_instance->isOldVersionPlayer;
    // StartTransportTutorial stands last because it already sends a ship, which must not happen
    // unless the other conditions hold. If it returns false, the normal spawners start below.
    if (record && record->passedPlanetList.size() == kTransportTutorialPassed &&
        engine().prefs().getString(kTransportTutorialDone).empty() && !oldPlayer && StartTransportTutorial())
        return;
    if (Player::instance) Player::instance->OpenAutoShip();
    // The kinds are the cases of Spawn2SShips: 0 transport ships, 1 fleets, 3 warships and 4
    // single airships.
    for (const int kind : {0, 1, 3, 4}) Spawn2SShips(kind);
}

// Returns true once the tutorial ship is on its way; the spawners then wait for the step to close.
// False means that nothing was sent, so the caller goes on with the normal start.
bool PlanetView::StartTransportTutorial() {
    if (!Guide::_instence) return false;  // nothing would ever close its step
    const AirShipDataStruct* row = AirshipRow(kTransportTutorialShip);
    Transporter* ship = row ? SendCrossingShip(engine(), *row, gameObject()) : nullptr;
    if (!ship) return false;
    ship->bKill = true;  // it cannot die before its tutorial step
    transportGuide_ = ship->gameObject().handle();
    transportTutorialWaiting_ = true;
    Guide::_instence->SetAllButtonFalse();
    // The closing callback is handed to the guide and may run after this planet is gone, so it
    // looks the planet up by handle instead of using `this`.
    const engine::ObjectHandle self = gameObject().handle();
    engine()
        .tweens()
        .sequence(ship->gameObject())
        .appendInterval(kTutorialPause)
        .appendCallback([this, self] {
            auto* guideShip = engine::componentOf<Transporter>(transportGuide_);
            if (!guideShip) return;
            guideShip->Move.pause();
            const auto closed = [self](int step) {
                auto* planet = engine::componentOf<PlanetView>(self);
                // The flag is cleared before the spawners open, so a second close does nothing.
                // StopPlanetTimers clears it too, which keeps a step left from the previous planet
                // from opening spawners on the new one.
                if (step != Guide::kTransportStep || !planet || !planet->transportTutorialWaiting_) return;
                planet->transportTutorialWaiting_ = false;
                planet->OpenAutoShip();
            };
            if (Guide::_instence)
                Guide::_instence->StartGuideNew(Guide::kTransportStep, &guideShip->gameObject(), closed);
        })
        .appendInterval(kTutorialRelease)
        .appendCallback([this] {
            // This comes 5.5 + 1.0 = 6.5 s into the sequence; from then on a hit can kill the
            // ship.
            if (auto* guideShip = engine::componentOf<Transporter>(transportGuide_)) guideShip->bKill = false;
        });
    return true;
}

void PlanetView::ClearAutoShips() {
    // The tweens loop without end, and the list holds the handles that stop them, so they are
    // killed before it is emptied.
    for (AutoAirShip& spawner : curAutoShip) spawner.to.kill();
    curAutoShip.clear();
}

// Sets up the repeating clock of one ship kind. The tweened value is unused; what counts is the
// completed loop, which calls SpawnerStep. The first ship therefore comes one whole period after
// the start.
void PlanetView::Spawn2SShips(int type) {
    float period = 0;
    switch (type) {
        case 0:
            period = data->TransportShip_CD;
            break;
        case 1:
            period = data->AirshipGroup_CD;
            break;
        case 3:
            period = data->WarShip_CD;
            break;
        case 4:
            period = data->Airship_CD;
            break;
        default:
            return;
    }
    // Written as a negation so that a NaN period is refused along with zero and negative ones.
    // Such a kind gets no spawner.
    if (!(period > 0)) return;
    AutoAirShip spawner;
    spawner.type = type;
    spawner.curCD = period;
    spawner.to = engine()
                     .tweens()
                     .value(gameObject(), 0.0f, 1.0f, period, [](float) {})
                     .setEase(engine::Ease::Linear)
                     .setLoops(engine::Tween::kEndless)
                     .onStepComplete([this, type] { SpawnerStep(type); });
    curAutoShip.push_back(spawner);
}

void PlanetView::SpawnerStep(int type) {
    // The clocks keep running at zero Health; their steps just send nothing.
    if (Health <= 0) return;
    if (type == 1) {
        const auto& fleet = GameContent::Jianqun[engine().random().rangeInt(0, GameContent::Jianqun.size())];
        engine::GameObject* group = engine().instantiate(fleet, glm::vec3(0.0f));
        if (!group) return;
        // rangeInt leaves out its upper bound, so a pair of 3 and 6 asks for 3, 4 or 5 ships.
        const auto [least, most] = data->AirshipGroup_Number;
        group->addComponent<PlanetShipGroup>().InitAirShip(engine().random().rangeInt(least, most),
                                                           &gameObject());
        return;
    }
    const IdWeightPairList& list = type == 0   ? data->TransportShip_Type
                                   : type == 3 ? data->WarShip_Type
                                               : data->AirShip_Type;
    // An id of 0 or less, like an id without a row, sends nothing this time, but the rate below is
    // still refreshed.
    const int id = PickWeightedID(list, engine().random());
    if (const AirShipDataStruct* row = id > 0 ? AirshipRow(id) : nullptr)
        SendCrossingShip(engine(), *row, gameObject());
    if (type == 0 || type == 3) {
        // The buff is read again after each step, so a gain or loss counts from the next period
        // on. The first period runs unscaled.
        const auto buff = type == 0 ? DataStruct::TRANSPORT_PROBABILITY : DataStruct::WARSHIP_PROBABILITY;
        FindTweenByType(type).setTimeScale(ProbabilityScale(buff));
    }
}

// FirstShipState is 0 when a rule is due, holds the template id while a rule runs, and is negative
// once the waves have ended. A rule of 20 s with a CD of 6 sends groups at 0, 6, 12 and 18 s, and
// at 20 s ReRandFiretStageFight takes the next rule. When no rules are left the state stays 0 and
// the chain ends.
void PlanetView::ToPlayerShips3() {
    if (FirstShipState == 0 && FlyFightStage < static_cast<int>(data->FirstStageFightRule.size())) {
        const auto [templateId, seconds] = data->FirstStageFightRule[FlyFightStage];
        FirstShipState = templateId;
        invoke("ReRandFiretStageFight", seconds, [this] { ReRandFiretStageFight(); });
    }
    if (FirstShipState <= 0) return;
    // Looked up once for each rule; ReRandFiretStageFight clears it so that the next rule's
    // template is read.
    if (!localdata) {
        localdata = PlanentDataMaganer::_instance
                        ? PlanentDataMaganer::_instance->GetPlanetResById(FirstShipState)
                        : nullptr;
        if (!localdata) {
            engine::Log::info("没有预制体数据");
            return;
        }
    }
    const AirShipDataStruct* row = AirshipRow(PickWeightedID(data->SingleShipType, engine().random()));
    // Returning before the last invoke ends the groups of this rule only. The timed
    // ReRandFiretStageFight set above still brings the next rule.
    if (!row) return;
    engine()
        .createObject("EnemyGroup")
        .addComponent<EnemyGroup>()
        .InitEnemyGroup(*row, *localdata, &gameObject());
    invoke("ToPlayerShips3", localdata->CD, [this] { ToPlayerShips3(); });
}

void PlanetView::ReRandFiretStageFight() {
    // A pending group belongs to the old rule. Left in place, it would run a second chain beside
    // the one started below.
    cancelInvoke("ToPlayerShips3");
    FlyFightStage += 1;
    FirstShipState = 0;
    localdata = nullptr;
    ToPlayerShips3();
}

void PlanetView::FirstStageShipGO() {
    const MainCamera* camera = MainCamera::instance;
    if (!camera) return;
    const engine::Transform& planet = gameObject().transform();
    // The corners are taken at the planet's own distance from the camera, so the end point is
    // measured against the view's edge at that depth.
    const float depth = glm::distance(planet.position(), camera->gameObject().transform().position());
    const std::array<glm::vec3, 4> corners = camera->GetCorners(depth);
    // Starts 3 units beyond the planet's radius, against its forward direction: 13 units from the
    // centre for a radius of 10.
    const glm::vec3 start = planet.position() - (oriRadius + 3.0f) * planet.forward();
    engine::RandomSource& random = engine().random();
    const float side = random.value();
    const float along = random.value();
    // The end lies 2 units outside the right or left edge, so the decoy has left the view when it
    // is destroyed.
    const glm::vec3 end = side > 0.5f ? glm::mix(corners[1], corners[3], along) + 2.0f * kRight
                                      : glm::mix(corners[0], corners[2], along) + 2.0f * kLeft;
    // The upper bound is exclusive, hence the + 1 that lets kLastDecoy be drawn.
    const int model = random.rangeInt(kFirstDecoy, kLastDecoy + 1);
    engine::GameObject* decoy = engine().instantiate(GameContent::AirShipRes + std::to_string(model), start);
    if (!decoy) return;
    engine().tweens().move(*decoy, end, kDecoyFlight).onComplete([decoy] { decoy->destroy(); });
}

// Gives an empty Tween when no spawner of the type is running.
engine::Tween PlanetView::FindTweenByType(int type) const {
    const auto spawner = std::ranges::find(curAutoShip, type, &AutoAirShip::type);
    return spawner == curAutoShip.end() ? engine::Tween{} : spawner->to;
}
