#pragma once

#include "battle/Pawn.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

// The base of every enemy ship: its kind and its health bar. Live ships of the planet's side that the
// player may target are in Player::planetShips.
class EnemyShip : public Pawn {
public:
    int Type = 0;  // 6 transport, 7 warship, else an airship
    engine::ObjectHandle HP;
    engine::ObjectHandle blood;
    engine::Tween tweenBlood;

    virtual void Tick() {}
};
