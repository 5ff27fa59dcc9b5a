/*
 * Serves shots at the moment they land: it shows an effect turned to a given direction, finds the
 * hit point on a sphere around the struck object, and passes damage on according to that object's
 * name.
 */
#include "battle/ProjectileImpact.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/ParticleAutoKill.h"
#include "battle/Pawn.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/Projectile.h"
#include "battle/ShotMotion.h"
#include "engine/core/GameObject.h"

// Turns the effect's +Y axis onto `up`. A near-zero `up` has no direction to normalise, so the
// effect then keeps its unrotated pose.
void ShowImpactEffect(std::string_view effectPath, glm::vec3 point, glm::vec3 up) {
    if (effectPath.empty()) return;
    ParticleAutoKill* effect =
        ParticleAutoKill::InitParticleAutoKill(effectPath, point, glm::quat(1, 0, 0, 0));
    if (!effect || glm::length(up) < 1e-6f) return;
    effect->gameObject().transform().setRotation(glm::quat(glm::vec3(0, 1, 0), glm::normalize(up)));
}

glm::vec3 ShellHitPoint(const engine::GameObject& struck, const engine::GameObject& shell, float radius) {
    const glm::vec3 centre = struck.transform().position();
    return centre + UnitOrZero(shell.transform().position() - centre) * radius;
}

// planetDamageType and planetCustom apply to the planet alone; the player's ship and other units
// take DamageMissile with an empty list.
void StrikeByName(engine::GameObject& struck, engine::GameObject& shot, float damage, glm::vec3 point,
                  int planetDamageType, const std::vector<float>& planetCustom) {
    switch (Projectile::StruckBy(struck)) {
        case Projectile::Struck::Planet:
            if (PlanetView* planet = PlanetView::_Instance) {
                planet->TakeDamage(damage, planetDamageType, &shot, point, planetCustom);
                planet->HitShield(point);
            }
            break;
        case Projectile::Struck::PlayerShip:
            if (Player* ship = Player::instance) {
                ship->TakeDamage(damage, DamageMissile, &shot, point, {});
                ship->HitShield(point);
            }
            break;
        case Projectile::Struck::Other:
            // A struck object without a Pawn takes no damage.
            if (Pawn* unit = struck.getComponent<Pawn>())
                unit->TakeDamage(damage, DamageMissile, &shot, point, {});
            break;
    }
}
