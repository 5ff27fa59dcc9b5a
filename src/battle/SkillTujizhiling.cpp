#include "battle/SkillTujizhiling.h"

#include "battle/Player.h"

void SkillTujizhiling::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    data = indata;
    if (user) gameObject().layer = user->layer;
    running_ = true;
    running += 1;
    if (Player::instance) Player::instance->AirshipCDReduce();
    invoke("ResetAirShipCD", FirstBuffDuration(data), [this] { ResetAirShipCD(); });
}

void SkillTujizhiling::ResetAirShipCD() {
    if (running_) {
        running_ = false;
        running -= 1;
        if (running == 0 && Player::instance) Player::instance->ResetAirShipCD();
    }
    Finish();
}

void SkillTujizhiling::destroyed() {
    // An order removed before its end (a new scene) still counts as ended.
    if (!running_) return;
    running_ = false;
    running -= 1;
}
