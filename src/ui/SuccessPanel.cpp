/*
 * Ends the victory display on a button press and starts the next battle, choosing a planet first
 * if none is in use.
 */
#include "ui/SuccessPanel.h"

#include "battle/Player.h"
#include "battle/StageManager.h"
#include "data/NextPlanetToConquer.h"
#include "data/PlanentDataMaganer.h"
#include "engine/Button.h"
#include "ui/MainWindow_UI.h"

void SuccessPanel::created() {
    if (auto* next = engine::componentOf<engine::Button>(NextButton)) next->onClick([this] { Close(); });
}

void SuccessPanel::Close() {
    gameObject().setActive(false);
    MainWindow_UI::_MainWindow_UI->is_Settlement = false;
    PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    // ID 0 stands for no planet in use.
    if (planets.used_planet_data->ID == 0) {
        // If no planet can be set, the panel is already closed and no battle starts.
        if (!planets.SetUsedPlanetData(NextPlanetToConquer(planets, planets.last_planet_id))) return;
        StageManager::_instance->SetStage(Stage_Type::Null);
    }
    Player::instance->StartGame(planets.used_planet_data->ID, planets.last_planet_id);
}
