#include "battle/Player.h"

void Player::started() {
    BeginBattle();
}

void Player::BeginBattle() {}
void Player::StartGame(int, int) {}
void Player::ComtinueGame(int, const StageDataStruct&) {}
void Player::GameOver(int) {}

void Player::UpdataDestroyPlanes(int k) {
    DestroyPlanes += k;
}
