/*
 * Speeds up the player's airship launches for a time, counting overlapping orders in the ship's
 * AssaultOrders. With two orders the count goes 2, 1, 0, and only the last step resets the timers.
 */
#include "battle/SkillTujizhiling.h"

#include "battle/Player.h"

void SkillTujizhiling::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    data = indata;
    if (user) gameObject().layer = user->layer;
    if (Player* ship = Player::instance) {
        player_ = ship->gameObject().handle();
        ship->AssaultOrders += 1;
        ship->AirshipCDReduce();
    }
    invoke("ResetAirShipCD", FirstBuffDuration(data), [this] { ResetAirShipCD(); });
}

void SkillTujizhiling::ResetAirShipCD() {
    End();
    Finish();
}

void SkillTujizhiling::destroyed() {
    // An order removed before its time (a new scene) ends too.
    End();
}

void SkillTujizhiling::End() {
    Player* ship = engine::componentOf<Player>(player_);
    // Cleared so that destroyed(), which calls End again, does not count the order down twice.
    player_ = {};
    if (!ship) return;
    ship->AssaultOrders -= 1;
    if (ship->AssaultOrders == 0) ship->ResetAirShipCD();
}
