#pragma once

#include <functional>

class EnemyShip;

namespace engine {
class GameObject;
}

// The first free enemy ship the player's side may target (one no attacker has picked) that `wanted`
// accepts, singled out: marked as picked and given a lock mark. nullptr when there is none.
EnemyShip* SingleOutShip(const std::function<bool(const EnemyShip&)>& wanted);

// That ship's object, else the planet's (nullptr without a planet).
engine::GameObject* ShipOrPlanet(EnemyShip* ship);
