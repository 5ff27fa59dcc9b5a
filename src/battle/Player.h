#pragma once

#include "battle/Pawn.h"

// The player's ship. Its `Health` counts the hits it has taken in the current battle.
class Player : public Pawn {
public:
    static Player* instance;

    int DestroyPlanes = 0;  // enemy ships destroyed in the approach flight

    ~Player() override;
    void created() override;
};
