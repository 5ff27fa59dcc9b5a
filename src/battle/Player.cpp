#include "battle/Player.h"

Player* Player::instance = nullptr;

Player::~Player() {
    if (instance == this) instance = nullptr;
}

void Player::created() {
    instance = this;
}
