#pragma once

#include <cstdint>
#include <string>

#include "battle/Pawn.h"
#include "battle/Stage_Type.h"
#include "data/DataStruct.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

// The base of every enemy ship: its kind and its health bar. Live ships of the planet's side that the
// player may target are in Player::planetShips; a ship leaves that list when it is removed.
//
// Every frame the bar is turned to face the world's forward direction and the ship is removed once the
// planet is dead; a kind that flies with a group overrides update to keep to its group instead.
class EnemyShip : public Pawn {
public:
    static inline const std::string BloodRes = "TreasureBox_UI/Blood/底图";
    static constexpr double BloodShowTime = 0.2;  // seconds the bar stays after the last hit

    // What a ship kind looks like and earns, by Type.
    struct Kind {
        float bloodScale;  // x and y of the bar
        int baozhaSize;    // explosion effect type
        DataStruct::Buff_Type rewardBuff;
    };
    static Kind KindOf(int Type);
    // The enemy ships' path motion at `speed` units a second: a curve through the points, facing along it.
    static engine::PathOptions PathAtSpeed(float speed);

    int Type = 0;  // 6 transport, 7 warship, else an airship
    engine::ObjectHandle HP;
    engine::ObjectHandle blood;
    engine::Tween tweenBlood;

    void update(float deltaTime) override;
    void destroyed() override;
    void HitBy(int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
               const std::vector<float>& custom) override;
    virtual void Tick() {}

    // Sets the kind and hangs the hidden bar under the child "HP".
    void InitBlood(int intype);
    // Shows the bar at `valueper` (0..1) until BloodShowTime after the last call.
    void UpdataBlood(float valueper);

    // The kill reward: gold in the shield, soldier and conquest stages, else one more destroyed plane.
    void PayKillReward(int64_t Profit) const;
    // The explosion of the ship's kind where it is, with its sound.
    void Baozha() const;

protected:
    // The stage of the fight; Null without a stage display.
    static Stage_Type CurrentStage();
};
