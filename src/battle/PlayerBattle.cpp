#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "data/NextPlanetToConquer.h"
#include "data/PlanentDataMaganer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/Preferences.h"
#include "state/EventActionDataManage.h"
#include "state/TyrrakDataManage.h"
#include "tutorial/Guide.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"

namespace {

constexpr const char* kFirstGameKey = "FirstGame";
constexpr const char* kStageDataKey = "StageData";

bool Within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Whether a saved fight's values are ones the planet's own fight can reach: a shield or hull stage,
// layers and points of its shield, hull left up to its maximum, times not below zero (a conquest limit
// raised by a buff may run past the row's).
bool FitsPlanet(const StageDataStruct& record, const DynamicPlanentDataStruct& row) {
    constexpr float kAnyTime = std::numeric_limits<float>::max();
    const bool inFight = record.stage >= static_cast<int>(Stage_Type::Shield) &&
                         record.stage <= static_cast<int>(Stage_Type::Over);
    return inFight && record.shieldLevel >= 0 && record.shieldLevel <= row.ShieldLevel &&
           Within(record.shieldNum, 0, static_cast<float>(row.Shield)) && record.healthNum > 0 &&
           Within(record.healthNum, 0, static_cast<float>(row.HP)) && Within(record.reSoldier, 0, kAnyTime) &&
           Within(record.lastTime, 0, kAnyTime);
}

// The saved fight worth continuing on the planet in use: of this planet (or of a record that predates the
// planet's key), in its shield or hull stage, with values that fit the planet. Any other counts as none.
std::optional<StageDataStruct> SavedFightOf(int planetID) {
    const std::string text = engine::Engine::current().prefs().getString(kStageDataKey);
    const auto record = StageDataFromJson(text);
    if (!record || record->stage == static_cast<int>(Stage_Type::Null) ||
        record->stage == static_cast<int>(Stage_Type::Distance))
        return std::nullopt;
    if (record->planetId != 0 && record->planetId != planetID) return std::nullopt;
    const DynamicPlanentDataStruct* row = PlanentDataMaganer::_instance->GetPlanetData(planetID);
    if (!row || !FitsPlanet(*record, *row)) {
        engine::Log::warning("saved fight " + text + " does not fit planet " + std::to_string(planetID) +
                             "; starting the planet afresh");
        return std::nullopt;
    }
    return record;
}

// A battle begins with no hit taken, no enemy ship counted and the planet's event conditions tracked afresh.
void BeginCounts(Player& ship) {
    ship.bGameOver = false;
    ship.Health = 0;
    ship.FirstStageAllPlanes = 0;
    ship.DestroyPlanes = 0;
    if (EventActionDataManage::_instance) EventActionDataManage::_instance->InitEventLogData();
}

}  // namespace

void Player::started() {
    BeginBattle();
}

void Player::BeginBattle() {
    if (!PlanentDataMaganer::_instance) return;  // a scene without the start-up services has no battle
    PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    engine::Preferences& prefs = engine().prefs();
    if (!prefs.hasKey(kFirstGameKey)) {
        StartGame(planets.GetFirstPlanetID(), planets.last_planet_id);
        prefs.setInt(kFirstGameKey, 1);
        if (Guide::_instence) Guide::_instence->StartGuideNew(1, nullptr, nullptr);
    } else {
        // With no planet under attack (none saved, one the table lacks, or a run that ended on a victory
        // panel) the battle goes on with the planet the conquest map would offer next.
        if (planets.used_planet_data->ID == 0)
            planets.SetUsedPlanetData(NextPlanetToConquer(planets, planets.last_planet_id));
        if (const int planetID = planets.used_planet_data->ID; planetID != 0) {
            if (const auto saved = SavedFightOf(planetID))
                ComtinueGame(planetID, *saved);
            else
                StartGame(planetID, planets.last_planet_id);
        }
    }
    MusicManager::PlayMusic("音乐音效/音乐/主界面");
}

void Player::StartGame(int planetID, int lastPlanetID) {
    ClearCurAutoShip();
    PlanetView::_Instance->InitPlanet(planetID, lastPlanetID);
    PlanentDataMaganer::_instance->SetUsedPlanetData(planetID);
    BeginCounts(*this);
    TyrrakDataManage::_instance->CheckUpTyrrak();
    // The record of the previous planet must not outlive the start of this one.
    StageManager::_instance->SaveStageData();
}

void Player::ComtinueGame(int planetID, const StageDataStruct& StageData) {
    ClearCurAutoShip();
    PlanetView::_Instance->ReloadPlanet(planetID, StageData);
    BeginCounts(*this);
}

void Player::GameOver(int code) {
    if (Guide::_instence) Guide::_instence->KillCountDown();
    if (code == 1) {
        UIManagerData::Instence->OpenSuccessWin(false);
        bGameOver = true;
    }
    ClearCurAutoShip();
}

void Player::UpdataDestroyPlanes(int k) {
    DestroyPlanes += k;
}
