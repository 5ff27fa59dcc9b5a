#include "battle/PlanetView.h"

void PlanetView::OpenAutoShip() {}
void PlanetView::ClearAutoShips() {}
void PlanetView::ToPlayerShips3() {}
void PlanetView::FirstStageShipGO() {}

engine::Tween PlanetView::FindTweenByType(int) const {
    return {};
}
