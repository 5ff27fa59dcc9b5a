#include "battle/Player.h"

// The airship launchers come with the player's airships; until then no airship is launched.
void Player::OpenAutoShip() {}

void Player::ClearCurAutoShip() {
    curAutoShip.clear();
}
