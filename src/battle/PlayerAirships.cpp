/*
 * Runs a timer for each equipped airship row and puts at most one airship into flight each time a
 * timer completes a period. OpenAutoShip matches curAutoShip to the equipped list, ToPlanetAirShip
 * adds an entry and starts its tween, and the tween calls LaunchStep. The tween's callbacks hold
 * the row id and look the launcher up through LauncherOf, because curAutoShip is a vector whose
 * elements move as it grows or shrinks. Buffs can withhold launches or change the timers' speed.
 */
#include <algorithm>

#include "battle/AirShip.h"
#include "battle/GameContent.h"
#include "battle/Player.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/animation/Tweens.h"
#include "state/PlayerDataManager.h"
#include "state/UnlockDFManager.h"

namespace {

// The cool-down buff may speed a launcher up at most this many times.
constexpr float kFastestLaunch = 10.0f;

// Gives 0 for a missing buff as well as for one of zero percent; `present` tells them apart.
// Without a PlayerDataManager `present` is left untouched, so the caller must set it to false
// first.
float BuffPercent(DataStruct::Buff_Type kind, bool* present = nullptr) {
    const PlayerDataManager* hub = PlayerDataManager::_instance;
    if (!hub) return 0;
    const BuffSum buffs = hub->GetAllBuffData();
    const auto it = buffs.find(kind);
    if (present) *present = it != buffs.end();
    return it == buffs.end() ? 0.0f : it->second.number_percent;
}

// A modifier that grounds the airships is in force.
bool AirshipsGrounded() {
    return BuffPercent(DataStruct::MISSILE_INVALID) != 0.0f;
}

}  // namespace

// With rows 3 and 5 equipped and launchers for 5 and 7 open, 5 keeps its running timer and its
// list entry becomes 0, 7 is closed, and only 3 is opened.
void Player::OpenAutoShip() {
    std::vector<int> ids =
        UnlockDFManager::_instance ? UnlockDFManager::_instance->GetEquipDFIDList() : std::vector<int>{};
    // The index advances only past a kept launcher, since closing one shifts the next into the
    // same place.
    for (size_t i = 0; i < curAutoShip.size();) {
        const auto match = std::ranges::find(ids, curAutoShip[i].id);
        if (match == ids.end()) {
            CloseAutoShipById(static_cast<int>(i));
            continue;
        }
        *match = 0;
        ++i;
    }
    for (const int id : ids)
        if (id > 0) ToPlanetAirShip(id, engine::Tween::kEndless);
}

void Player::ToPlanetAirShip(int kid, int loop) {
    const DFDataStruct* row = ReadDFData::_instance ? ReadDFData::_instance->GetData(kid) : nullptr;
    if (!row) {
        engine::Log::error("airship launcher: no equipment row " + std::to_string(kid));
        return;
    }
    AutoAirShip& launcher = curAutoShip.emplace_back();
    launcher.id = row->ID;
    launcher.curCD = row->Frequency;
    launcher.times = 0;
    const int id = launcher.id;
    // The value climbs from 0 to Frequency in each loop, so `times` shows how far the current
    // period has run, and the first launch comes after a full period, not at once.
    launcher.to = engine()
                      .tweens()
                      .value(gameObject(), 0.0f, row->Frequency, row->Frequency,
                             [this, id](float value) {
                                 if (AutoAirShip* own = LauncherOf(id)) own->times = value;
                             })
                      .setEase(engine::Ease::Linear)
                      .setLoops(loop)
                      .onStepComplete([this, id] { LaunchStep(id); });
}

AutoAirShip* Player::LauncherOf(int id) {
    const auto it = std::ranges::find(curAutoShip, id, &AutoAirShip::id);
    return it == curAutoShip.end() ? nullptr : &*it;
}

void Player::LaunchStep(int id) {
    AutoAirShip* launcher = LauncherOf(id);
    if (!launcher) return;
    // Skips only this launch: the timer runs on, so airships launch again at a later period once
    // neither condition holds.
    if (bGameOver || AirshipsGrounded()) {
        engine::Log::info("清除自动飞机");
        return;
    }
    const DFDataStruct* row = ReadDFData::_instance ? ReadDFData::_instance->GetData(id) : nullptr;
    if (!row || !GameContent::instance) return;
    // Takes the first slot whose airship is not flying, reusing that airship or creating one if
    // the slot has none. With every slot in flight the period passes without a launch.
    for (engine::ObjectHandle& slot : launcher->ship) {
        AirShip* airship = engine::componentOf<AirShip>(slot);
        if (airship && airship->Flying()) continue;
        const FlightPath path = GameContent::instance->GetMovePath(1);
        if (!airship) {
            engine::GameObject* object =
                engine().instantiate(GameContent::AirShipRes + row->Key, path.front(), glm::quat(1, 0, 0, 0));
            if (!object) return;
            airship = &object->addComponent<AirShip>();
            slot = object->handle();
        } else {
            airship->gameObject().setActive(true);
        }
        airship->waypoints = path;
        airship->InitAirship(*row, &gameObject());
        return;
    }
}

void Player::CloseAutoShipById(int kid) {
    if (kid < 0 || static_cast<size_t>(kid) >= curAutoShip.size()) return;
    AutoAirShip& launcher = curAutoShip[static_cast<size_t>(kid)];
    for (const engine::ObjectHandle& slot : launcher.ship)
        if (engine::GameObject* airship = slot.get()) airship->destroy();
    // Erasing the entry drops the tween's handle, so the tween is killed first; left running, it
    // could also drive a launcher opened later for the same id.
    launcher.to.kill();
    curAutoShip.erase(curAutoShip.begin() + kid);
}

void Player::ClearCurAutoShip() {
    while (!curAutoShip.empty()) CloseAutoShipById(0);
}

std::vector<AutoAirShip>& Player::GetcurAutoShip() {
    return curAutoShip;
}

// The percent is a fraction of the period: 0.2 gives a scale of 1 / 0.8 = 1.25, while 0.95 is held
// at 10. The scale is set, not multiplied, so repeated calls do not compound.
void Player::AirshipCDReduce() {
    bool present = false;
    const float percent = BuffPercent(DataStruct::AIRSHIP_CD_REDUCE, &present);
    if (!present) return;
    // A cut of the whole period or more would stop time or run it backwards.
    const float scale = std::min(1.0f / std::max(1.0f - percent, 1.0f / kFastestLaunch), kFastestLaunch);
    for (AutoAirShip& launcher : curAutoShip) launcher.to.setTimeScale(scale);
}

void Player::ResetAirShipCD() {
    for (AutoAirShip& launcher : curAutoShip) launcher.to.setTimeScale(1);
}
