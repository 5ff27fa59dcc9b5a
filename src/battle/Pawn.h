#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// How the planet shows the floating number of a hit; other units ignore it.
enum DamageType : int {
    DamageMissile = 0,  // plain missiles on the planet; the usual value on other units
    DamageTap = 1,      // tap and long-press lasers: white
    DamageAirship = 2,  // the player's airships: yellow
    DamageSkill = 3,    // active skills: magenta
    DamageMiss = 4,     // given by the planet itself while immune: "miss" in grey
};

// The extra values of a hit, by index; every reader checks the length first.
namespace HitCustom {
inline constexpr size_t FlingRadius = 0;  // inhabitants within this radius of the hit point are flung
inline constexpr size_t MeterFigure = 1;  // what the hit adds to the damage-per-second meter, when positive
inline constexpr size_t Element = 2;      // element code 1 to 4
}  // namespace HitCustom

// Every unit that can be hit in battle. Weapons hurt a unit only through TakeDamage, which runs
// AdjustDamage, then records the causer and lowers Health (never below 0), then KilledBy when Health is
// 0 (on every such hit: a subclass that must act once guards itself) or else HitBy.
class Pawn : public engine::Component {
public:
    int choose = 0;  // 1 once an attacker of the player's side has picked this unit as its target
    float HealthMax = 100.0f;
    float Health = 100.0f;
    engine::ObjectHandle LastDamageCauser;

    // `hit` zero stands for no point.
    virtual void TakeDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
                            const std::vector<float>& custom);
    // The part of the hit taken from Health.
    virtual float AdjustDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser);
    virtual void HitBy(int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
                       const std::vector<float>& custom);
    virtual void KilledBy(int DamageType, engine::GameObject* DamageCauser);
};
