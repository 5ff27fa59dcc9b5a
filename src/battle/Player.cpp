#include "battle/Player.h"

Player* Player::instance = nullptr;

Player::~Player() {
    if (instance == this) instance = nullptr;
}

void Player::created() {
    instance = this;
}

void Player::update(float) {}
void Player::onPointerDown(const engine::PointerEvent&) {}
void Player::onPointerUp(const engine::PointerEvent&) {}
void Player::onKey(engine::Key) {}
void Player::FilterTarget(int) {}

EnemyShip* Player::GetTouchAirship(glm::vec3, int) const {
    return nullptr;
}

float Player::AdjustDamage(float, int, engine::GameObject*) {
    Health += 1;
    return 0;
}

void Player::HitShield(glm::vec3) {}

engine::GameObject* Player::GetPlayerTarget() {
    return nullptr;
}

bool Player::IsPlayer(const engine::GameObject* go) {
    return instance && go == &instance->gameObject();
}

void Player::ChangeState(int) {}
void Player::LongPressStep(float) {}
