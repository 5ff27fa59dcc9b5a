#include <algorithm>

#include "battle/PlanetView.h"
#include "battle/Player.h"

// The planet's own spawners and approach waves come with the enemy ships; until then the end of the
// approach starts only the player's airship launchers.
void PlanetView::OpenAutoShip() {
    if (Player::instance) Player::instance->OpenAutoShip();
}

void PlanetView::ClearAutoShips() {
    for (AutoAirShip& spawner : curAutoShip) spawner.to.kill();
    curAutoShip.clear();
}

void PlanetView::ToPlayerShips3() {}

void PlanetView::FirstStageShipGO() {}

engine::Tween PlanetView::FindTweenByType(int type) const {
    const auto spawner = std::ranges::find(curAutoShip, type, &AutoAirShip::type);
    return spawner == curAutoShip.end() ? engine::Tween{} : spawner->to;
}
