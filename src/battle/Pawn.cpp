/*
 * Gives units their default reaction to a hit: the full amount comes off Health and both reactions
 * are empty, so a subclass overrides just the steps it needs.
 */
#include "battle/Pawn.h"

#include <algorithm>

void Pawn::TakeDamage(float DamageAmount, int DamageType, engine::GameObject* DamageCauser, glm::vec3 hit,
                      const std::vector<float>& custom) {
    const float taken = AdjustDamage(DamageAmount, DamageType, DamageCauser);
    // A hit without a causer clears the record instead of leaving the previous one in place.
    LastDamageCauser = DamageCauser ? DamageCauser->handle() : engine::ObjectHandle();
    Health = std::max(0.0f, Health - taken);
    if (Health == 0.0f)
        KilledBy(DamageType, DamageCauser);
    else
        HitBy(DamageType, DamageCauser, hit, custom);
}

float Pawn::AdjustDamage(float DamageAmount, int, engine::GameObject*) {
    return DamageAmount;
}

void Pawn::HitBy(int, engine::GameObject*, glm::vec3, const std::vector<float>&) {}

void Pawn::KilledBy(int, engine::GameObject*) {}
