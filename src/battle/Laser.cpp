/*
 * Fires a beam in two stages. InitProjectile copies the shot's numbers, turns them into rates a
 * second and schedules ActiveLine; until that has run, update returns at once. After it, update
 * casts a ray along the object's forward axis, lets BeamLine draw the result and adds the frame's
 * time to ShieldLimit while something is struck. Once that reaches DamageInterval, Tick deals the
 * rates times the gathered time and the count restarts from zero.
 */
#include "battle/Laser.h"

#include <array>
#include <optional>

#include "battle/BeamLine.h"
#include "battle/GLayer.h"
#include "battle/Pawn.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "ui/MusicManager.h"

namespace {

// The wind-up sound of a beam, by element 1..4.
constexpr std::array<const char*, 4> kWindUpSounds{
    "音乐音效/音效/飞机-激光普通",
    "音乐音效/音效/飞机-激光闪电",
    "音乐音效/音效/飞机-激光激光",
    "音乐音效/音效/飞机-激光毒气",
};
constexpr const char* kBeamLoopSound = "音乐音效/音效/飞机-激光循环";
constexpr float kLinePerDistance = 0.45f;

void PlayTimed(const char* soundPath, float duration) {
    if (MusicManager::instance) MusicManager::instance->PlaySoundByTime(soundPath, duration);
}

void Hide(const engine::ObjectHandle& handle) {
    if (engine::GameObject* object = handle.get()) object->setActive(false);
}

}  // namespace

void Laser::created() {
    BeamLine::FindParts(gameObject(), Line, FXef);
    Hide(Line);
    Hide(FXef);
}

std::shared_ptr<engine::Component> Laser::clone() const {
    // A fresh Laser with default fields: the rates, the row and Initialized do not carry over.
    return std::make_shared<Laser>();
}

uint32_t Laser::RayMask(int layer) {
    if (layer == GLayer::Player) return GLayer::PlayerSideTargets;
    if (layer == GLayer::Planet) return GLayer::PlanetSideTargets;
    // For layer 8 this leaves bits 9 to 31 set; for layer 31 no bit is left. The layer must lie in
    // 0..31, as a wider shift is undefined.
    return 0xFFFFFFFEu << layer;  // every layer above its own
}

void Laser::InitProjectile(engine::GameObject* intarget, const MissileData& indata,
                           engine::GameObject* inowner) {
    target = intarget ? intarget->handle() : engine::ObjectHandle();
    data = indata;
    owner = inowner ? inowner->handle() : engine::ObjectHandle();
    damage = data.damage;
    // With damage 30 over a duration of 5 the rate is 6 a second, so a tick of 0.15 s deals 0.9.
    // The duration must not be zero.
    damageper = damage / data.duration;
    dpsper = data.dps > 0 ? data.dps / data.duration : 0.0f;
    damageAttri = data.damageAttri;
    // update passes this layer to RayMask, so the owner's side decides what the beam can strike.
    if (inowner) gameObject().layer = inowner->layer;
    // Elements count from 1 and the table from 0; an element outside 1..4 winds up without a
    // sound.
    if (damageAttri >= 1 && damageAttri <= 4) PlayTimed(kWindUpSounds[damageAttri - 1], DelayFireLineTime);
    invoke("ActiveLine", DelayFireLineTime, [this] { ActiveLine(); });
}

void Laser::ActiveLine() {
    if (engine::GameObject* line = Line.get()) line->setActive(true);
    Initialized = true;
    PlayTimed(kBeamLoopSound, data.duration);
}

void Laser::update(float deltaTime) {
    if (!Initialized) return;
    const engine::Transform& transform = gameObject().transform();
    const std::optional<engine::RaycastHit> hit = engine().physics().raycast(
        {transform.position(), transform.forward()}, Range, RayMask(gameObject().layer));
    BeamLine::Draw(Line, FXef, hit, kLinePerDistance);
    // A miss keeps the contact time gathered so far, so the next contact carries on from it.
    if (!hit) return;
    // ShieldLimit starts at DamageInterval, so the first frame of contact ticks at once.
    ShieldLimit += deltaTime;
    if (ShieldLimit >= DamageInterval) {
        // Tick reads ShieldLimit for the time to charge, so the reset has to come after it.
        Tick(*hit->gameObject, hit->point);
        ShieldLimit = 0;
    }
}

void Laser::Tick(const engine::GameObject& struck, glm::vec3 point) {
    const float t = ShieldLimit;
    switch (StruckBy(struck)) {
        case Struck::Planet:
            if (PlanetView* planet = PlanetView::_Instance) {
                planet->HitShield(point);
                planet->TakeDamage(damageper * t, data.damagetype, &gameObject(), point,
                                   {data.radius, dpsper * t, static_cast<float>(damageAttri)});
            }
            break;
        case Struck::PlayerShip:
            if (Player* ship = Player::instance) {
                ship->HitShield(point);
                ship->TakeDamage(damageper * t, 0, &gameObject(), point, {});
            }
            break;
        case Struck::Other:
            // Any other unit takes the time since the last tick too, so its damage does not follow the frame
            // rate.
            if (Pawn* unit = struck.getComponent<Pawn>())
                unit->TakeDamage(damageper * t, 0, &gameObject(), point, {});
            break;
    }
}
