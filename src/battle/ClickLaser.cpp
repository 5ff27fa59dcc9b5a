/*
 * Turns a tap or a held press into a ray that damages the first target in its way. StartFire and
 * Changan both aim the object and then call Fire, which casts the ray, strikes when tt has reached
 * kHitPeriod and stretches the beam to what it met. StartFire does this once, while Changan is
 * called frame after frame and lets tt run on between calls. Damage is worked out when the shot
 * begins, so a buff gained while a beam is held does not change that beam.
 */
#include "battle/ClickLaser.h"

#include "battle/GLayer.h"
#include "battle/PlanetView.h"
#include "data/DataStruct.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "state/PlayerDataManager.h"
#include "state/TyrrakDataManage.h"
#include "ui/MusicManager.h"

namespace {

constexpr float kTapLife = 0.25f;
constexpr float kFlingRadius = 0.5f;
// A beam of scale 1 along its forward axis is this long.
constexpr float kUnitLength = 25.0f;

// A kind that is absent from the sum counts as zero, so CalcDamage can add kinds up without
// checking for them.
float Percent(const BuffSum& sum, DataStruct::Buff_Type kind) {
    const auto it = sum.find(kind);
    return it == sum.end() ? 0.0f : it->second.number_percent;
}

float Value(const BuffSum& sum, DataStruct::Buff_Type kind) {
    const auto it = sum.find(kind);
    return it == sum.end() ? 0.0f : it->second.number_value;
}

void TakeLayerOf(engine::GameObject& laser, const engine::GameObject* user) {
    if (user) laser.layer = user->layer;
}

}  // namespace

void ClickLaser::created() {
    SetActive(false);
}

void ClickLaser::StartFire(glm::vec3 end, engine::GameObject* user) {
    CalcDamage(1);
    SetActive(true);
    engine::Transform& transform = gameObject().transform();
    disto = glm::distance(transform.position(), end);
    transform.lookAt(end);
    // The delayed removal leaves the object usable for the rest of this call, and the beam then
    // keeps the length that the single Fire gives it.
    gameObject().destroy(kTapLife);
    TakeLayerOf(gameObject(), user);
    // Starting at a full period makes the hit due at once; from zero, a tap would draw its beam
    // without hurting anything.
    tt = kHitPeriod;
    Fire({1, 1, 1});
    MusicManager::PlayTapLaser();
}

void ClickLaser::Changan(glm::vec3 end, engine::GameObject* user) {
    // Being hidden marks the first frame of a press, so the object must be hidden between presses
    // for damage and timing to start afresh.
    if (!bActiveSelf()) {
        SetActive(true);
        CalcDamage(2);
        // Each press's beam hits on its first frame, so a full beam hits every 0.2 s of its 6 s.
        tt = kHitPeriod;
    }
    // A laser on layer 0 stays there whatever the user's layer is.
    if (gameObject().layer != 0) TakeLayerOf(gameObject(), user);
    engine::Transform& transform = gameObject().transform();
    disto = glm::distance(transform.position(), end);
    transform.lookAt(end);
    Fire({5, 5, 1});
}

void ClickLaser::CalcDamage(float beilv) {
    float tapBase = 0;  // the title rank's flat tap damage
    float tapDps = 0;
    if (const TyrrakDataManage* rank = TyrrakDataManage::_instance) {
        tapBase = rank->TyrrakBuffValue(DataStruct::TAP_DAMAGE);
        tapDps = rank->TyrrakDps(DataStruct::TAP_DAMAGE);
    }
    float percent = 0;
    float value = 0;
    if (const PlayerDataManager* player = PlayerDataManager::_instance) {
        const BuffSum buffs = player->GetAllBuffData();
        percent = Percent(buffs, DataStruct::TAP_DAMAGE) + Percent(buffs, DataStruct::AllDAMAGE_UP);
        value = Value(buffs, DataStruct::TAP_DAMAGE) + Value(buffs, DataStruct::AllDAMAGE_UP);
    }
    // The multiplier scales the rank's tap damage but not the flat buff value. With value 10,
    // tapBase 100 and percent 0.5, a tap does (10 + 100) * 1.5 = 165 and the beam (10 + 200) * 1.5
    // = 315.
    damage = (value + beilv * tapBase) * (1 + percent);
    dps = (1 + percent) * beilv * tapDps;
}

void ClickLaser::Fire(glm::vec3 Sc) {
    tt += engine().deltaTime();
    const engine::Transform& transform = gameObject().transform();
    // The ray follows the object's forward axis, so the callers turn it to the aim point first. It
    // reaches kRange rather than disto, so a target beyond the aim point is still hit and
    // lengthens the beam.
    const auto hit = engine().physics().raycast({transform.position(), transform.forward()}, kRange,
                                                GLayer::PlayerSideTargets);
    // With nothing struck the beam ends at the aim point: 50 units away gives a factor of 2.
    float lengthFactor = disto / kUnitLength;
    if (hit) {
        lengthFactor = hit->distance / kUnitLength;
        if (tt >= kHitPeriod) {
            // The timer is cleared by a hit alone, so a beam that has met nothing for a while
            // strikes as soon as a target enters it.
            tt = 0;
            Strike(*hit->gameObject, hit->point);
        }
    }
    gameObject().transform().setLocalScale({Sc.x, Sc.y, Sc.z * lengthFactor});
}

void ClickLaser::Strike(engine::GameObject& struck, glm::vec3 point) {
    // The planet is known by the names of its colliders, and its damage goes through PlanetView
    // instead of a Pawn.
    if (struck.name() == "Shield" || struck.name() == "Mesh") {
        PlanetView* planet = PlanetView::_Instance;
        if (!planet) return;
        planet->TakeDamage(damage, DamageTap, &gameObject(), point, {kFlingRadius, dps});
        planet->HitShield(point);
        return;
    }
    // An object without a Pawn takes no damage, though it still cuts the beam short.
    if (Pawn* unit = struck.getComponent<Pawn>())
        unit->TakeDamage(damage, DamageMissile, &gameObject(), point, {});
}

void ClickLaser::SetActive(bool bActive) {
    gameObject().setActive(bActive);
}

bool ClickLaser::bActiveSelf() const {
    return gameObject().activeSelf();
}
