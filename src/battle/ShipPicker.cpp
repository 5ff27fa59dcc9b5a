#include "battle/ShipPicker.h"

#include "battle/EnemyShip.h"
#include "battle/LockMark.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"

EnemyShip* SingleOutShip(const std::function<bool(const EnemyShip&)>& wanted) {
    if (!Player::instance) return nullptr;
    for (EnemyShip* ship : Player::instance->planetShips) {
        if (ship->choose != 0 || !wanted(*ship)) continue;
        ship->choose = 1;
        LockMark::AddLockMark(&ship->gameObject());
        return ship;
    }
    return nullptr;
}

engine::GameObject* ShipOrPlanet(EnemyShip* ship) {
    if (ship) return &ship->gameObject();
    return PlanetView::_Instance ? &PlanetView::_Instance->gameObject() : nullptr;
}
