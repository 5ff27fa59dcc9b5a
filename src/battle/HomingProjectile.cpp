/*
 * Sets up a homing shot at launch, prepares its curved approach and cleans up after it. A kind
 * calls Launch first, which fills MoveTarget, and then AimAtMoveTarget, which needs it; physics
 * steps then steer through FlyStep. However the shot ends, destroyed releases its aim object and
 * the unit it singled out.
 */
#include "battle/HomingProjectile.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/Pawn.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/ShotMotion.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace {

engine::GameObject* PlanetObject() {
    return PlanetView::_Instance ? &PlanetView::_Instance->gameObject() : nullptr;
}

engine::ObjectHandle HandleOf(engine::GameObject* object) {
    return object ? object->handle() : engine::ObjectHandle();
}

}  // namespace

void HomingProjectile::created() {
    mRig = gameObject().getComponent<engine::Rigidbody>();
}

// The row is copied, so later changes to the caller's row don't reach a shot in flight. For the
// planet or player, MoveTarget is set only if an aim object was obtained; otherwise
// AimAtMoveTarget removes the shot.
void HomingProjectile::Launch(engine::GameObject* intarget, const MissileData& indata,
                              engine::GameObject* inowner) {
    JoinSideOf(inowner);
    data = indata;
    damage = data.damage;
    target = HandleOf(intarget);
    SpeedMax = data.speed;
    damageAttri = data.damageAttri;
    if (intarget && intarget == PlanetObject())
        aim_ = HandleOf(PlanetView::_Instance->GetPlanetTarget(kPlanetAimAngle));
    else if (intarget && Player::IsPlayer(intarget))
        aim_ = HandleOf(Player::instance->GetPlayerTarget());
    else
        MoveTarget = target;
    if (aim_) MoveTarget = aim_;
    // A unit singled out for this shot.
    if (const Pawn* unit = intarget ? intarget->getComponent<Pawn>() : nullptr; unit && unit->choose != 0)
        picked_ = target;
}

bool HomingProjectile::AimAtMoveTarget(float& distance) {
    const engine::GameObject* aim = MoveTarget.get();
    if (!aim) {
        Remove();
        return false;
    }
    const glm::vec3 toAim = aim->transform().position() - gameObject().transform().position();
    const glm::vec3 d = UnitOrZero(toAim);
    engine::RandomSource& random = engine().random();
    const glm::vec3 axis = random.value() > 0.5f ? glm::vec3(0, 1, 0) : glm::vec3(0, -1, 0);
    // Kept as a unit vector: each step bends along it.
    sideDic = UnitOrZero(glm::angleAxis(glm::half_pi<float>(), axis) * d);
    pi = glm::pi<float>() * random.value();
    distance = glm::length(toAim);
    return true;
}

void HomingProjectile::fixedUpdate(float deltaTime) {
    // Naming the base class here keeps Steer a virtual call; a final kind can override this and
    // pass its own type.
    FlyStep<HomingProjectile>(deltaTime);
}

void HomingProjectile::AimAtPlanet() {
    MoveTarget = HandleOf(PlanetObject());
}

void HomingProjectile::Remove() {
    // Marked before destroy, so any further FlyStep returns at once.
    spent_ = true;
    gameObject().destroy();
}

void HomingProjectile::destroyed() {
    if (engine::GameObject* aim = aim_.get()) aim->destroy();
    // A shot that ends without landing frees the unit it singled out for the other pickers.
    if (Pawn* unit = engine::componentOf<Pawn>(picked_)) unit->choose = 0;
}
