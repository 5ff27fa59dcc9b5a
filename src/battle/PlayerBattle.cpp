#include <optional>

#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "data/PlanentDataMaganer.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "state/TyrrakDataManage.h"
#include "tutorial/Guide.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"

namespace {

constexpr const char* kFirstGameKey = "FirstGame";
constexpr const char* kStageDataKey = "StageData";

// The saved fight worth continuing on the planet in use: one in the shield or hull stage, of this planet
// (or of a record that predates the planet's key) and with hull left.
std::optional<StageDataStruct> SavedFightOf(int planetID) {
    const auto record = StageDataFromJson(engine::Engine::current().prefs().getString(kStageDataKey));
    if (!record || record->stage < static_cast<int>(Stage_Type::Shield)) return std::nullopt;
    if (record->planetId != 0 && record->planetId != planetID) return std::nullopt;
    if (record->healthNum <= 0) return std::nullopt;
    return record;
}

// A battle begins with no hit taken and no enemy ship counted.
void BeginCounts(Player& ship) {
    ship.bGameOver = false;
    ship.Health = 0;
    ship.FirstStageAllPlanes = 0;
    ship.DestroyPlanes = 0;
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
    } else if (const int planetID = planets.used_planet_data->ID; planetID != 0) {
        if (const auto saved = SavedFightOf(planetID))
            ComtinueGame(planetID, *saved);
        else
            StartGame(planetID, planets.last_planet_id);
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
