#pragma once

#include "engine/Component.h"

// The base of every unit that can be hit in battle.
class Pawn : public engine::Component {
public:
    float Health = 100.0f;
};
