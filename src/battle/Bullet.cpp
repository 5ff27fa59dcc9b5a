/*
 * Runs a burst of fire as a series of timed ticks that share out its damage. InitProjectile stores
 * the target and the data, works out the damage per tick and starts a looping clock, and each
 * completed loop calls Tick. A tick casts a ray forward to damage the planet or the player's ship,
 * and separately damages the targeted enemy ship.
 */
#include "battle/Bullet.h"

#include <array>
#include <optional>
#include <vector>

#include "battle/EnemyShip.h"
#include "battle/GLayer.h"
#include "battle/Pawn.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "engine/core/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/animation/Tweens.h"
#include "ui/MusicManager.h"

namespace {

// The firing sound of a burst, by element 1..4.
constexpr std::array<const char*, 4> kFireSounds{
    "音乐音效/音效/飞机-机枪实弹",
    "音乐音效/音效/飞机-机枪闪电",
    "音乐音效/音效/飞机-机枪激光",
    "音乐音效/音效/飞机-机枪毒气",
};

}  // namespace

void Bullet::started() {
    ps = gameObject().getComponent<engine::ParticleSystem>();
}

// Picks what a burst's ray can strike from the side it was fired by; a layer belonging to neither
// side can strike everything.
uint32_t Bullet::RayMask(int layer) {
    // A player's ray also strikes the inhabitants, which count as the planet.
    if (layer == GLayer::Player) return GLayer::PlayerSideTargets | GLayer::Inhabitants;
    if (layer == GLayer::Planet) return GLayer::PlanetSideTargets;
    return engine::kAllLayers;
}

void Bullet::InitProjectile(engine::GameObject* intarget, const MissileData& indata,
                            engine::GameObject* inowner) {
    target = intarget ? intarget->handle() : engine::ObjectHandle();
    enemy = intarget ? intarget->getComponent<Pawn>() : nullptr;
    data = indata;
    owner = inowner ? inowner->handle() : engine::ObjectHandle();
    // The owner's layer decides the side, and Tick reads it back for the ray mask.
    if (inowner) gameObject().layer = inowner->layer;
    damage = data.damage;
    // The totals are split evenly, so a damage of 100 over 10 ticks deals 10 each.
    dpsper = data.dps / times;
    damageper = damage / times;
    damageAttri = data.damageAttri;
    // Room for every extra value of a hit, made with the burst rather than on its first hit.
    hitCustom_.reserve(HitCustom::Element + 1);
    if (!data.efmuzzle.empty()) engine().instantiate(data.efmuzzle, &gameObject());
    // The check keeps the index within 0 to 3; other elements fire without a sound.
    if (damageAttri >= 1 && damageAttri <= 4) MusicManager::PlaySound(kFireSounds[damageAttri - 1]);

    // Stops the clock of an earlier use, so that a burst set up again does not tick twice.
    clock_.kill();
    // The tweened value is ignored and only its loops count. A 2 s burst of 10 ticks loops every
    // 0.2 s, so the first tick comes after 0.2 s, not at once.
    clock_ = engine()
                 .tweens()
                 .value(gameObject(), 0.0f, 1.0f, data.duration / times, [](float) {})
                 .setEase(engine::Ease::Linear)
                 .setLoops(times)
                 .onStepComplete([this] { Tick(); })
                 .onComplete([this] {
                     if (ps) ps->stop();
                 });
}

void Bullet::Tick() {
    const engine::Transform& transform = gameObject().transform();
    const std::optional<engine::RaycastHit> hit =
        engine().physics().raycast({transform.position(), transform.forward()}, engine::Physics::kUnlimited,
                                   RayMask(gameObject().layer));
    const glm::vec3 point = hit ? hit->point : glm::vec3(0.0f);
    hitCustom_.assign({data.radius, dpsper, static_cast<float>(damageAttri)});
    if (hit) {
        const engine::GameObject& struck = *hit->gameObject;
        const Struck kind = StruckBy(struck);
        // Hits on the AI layer are charged to the planet.
        if (kind == Struck::Planet || struck.layer == GLayer::AI) {
            if (PlanetView* planet = PlanetView::_Instance) {
                planet->TakeDamage(damageper, data.damagetype, &gameObject(), point, hitCustom_);
                planet->HitShield(point);
            }
        } else if (kind == Struck::PlayerShip) {
            if (Player* ship = Player::instance) {
                // The ship takes 1 per tick, whatever the burst's damage.
                ship->TakeDamage(1, 0, &gameObject(), point, {});
                ship->HitShield(point);
            }
        }
    }
    // The target is damaged through its handle, whether or not the ray met it.
    if (EnemyShip* ship = engine::componentOf<EnemyShip>(target))
        ship->TakeDamage(damageper, data.damagetype, &gameObject(), point, hitCustom_);
}
