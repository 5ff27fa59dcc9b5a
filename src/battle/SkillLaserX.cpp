/*
 * Flies a satellite along a two-leg path and fires a beam at the planet on the way. Fire starts
 * the path, and its waypoint callback calls SweepBeam, which pauses the path, creates the beam
 * through ToPlanetLaser and moves an invisible aim point that the satellite keeps facing. When the
 * aim's tween completes, the path resumes, and the path's own completion finishes the skill.
 */
#include "battle/SkillLaserX.h"

#include "battle/GameContent.h"
#include "battle/Laser.h"
#include "battle/Pawn.h"
#include "battle/PlanetView.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"
#include "ui/MusicManager.h"

namespace {
constexpr float kBeamAhead = 0.35f;
constexpr int kLowPoint = 1;
}  // namespace

void SkillLaserX::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user);
    // Fire's path lists only waypoints 1 and 2, so the satellite must already stand on waypoint 0.
    gameObject().transform().setPosition(waypoints[0]);
    Fire();
}

void SkillLaserX::Fire() {
    engine::PathOptions options;
    options.type = engine::PathType::Linear;
    options.duration = PathTime;
    if (PlanetView* planet = Planet()) {
        options.facing = engine::PathFacing::Target;
        options.lookTarget = planet->gameObject().handle();
    }
    tween = engine().tweens().path(gameObject(), {waypoints[1], waypoints[2]}, options);
    tween.setEase(engine::Ease::Linear)
        .onWaypoint([this](int index) {
            if (index == kLowPoint) SweepBeam();
        })
        .onComplete([this] { Finish(); });
}

// Returns 0 when the row, the planet or the beam object is lacking, which SweepBeam takes as no
// sweep. The row is filled before InitProjectile receives it.
float SkillLaserX::ToPlanetLaser() {
    MissileData* row = MissileRow(LaserRow);
    PlanetView* planet = Planet();
    if (!row || !planet) return 0;
    row->duration = BeamTime;
    row->damage = damage;
    row->radius = data.Range;
    row->damagetype = DamageSkill;
    row->damageAttri = data.ATKType;
    row->dps = SkillDps(data);
    engine::GameObject* beam =
        engine().instantiate(row->path, &gameObject(), glm::vec3(0.0f, 0.0f, kBeamAhead));
    if (!beam) return 0;
    eflaser = beam->handle();
    if (auto* laser = beam->getComponent<Laser>())
        laser->InitProjectile(&planet->gameObject(), *row, &gameObject());
    return BeamTime;
}

void SkillLaserX::SweepBeam() {
    tween.pause();
    const float duration = ToPlanetLaser();
    if (!GameContent::instance || duration <= 0) {
        // Without this the satellite would stay paused, and Finish, which waits for the path's
        // end, would not run.
        tween.resume();
        return;
    }
    // The first point places the aim and the other three are its path.
    const std::array<glm::vec3, 4> points = GameContent::instance->GetShuffle();
    engine::GameObject& aim = engine().createObject("LaserTarget");
    aim.transform().setPosition(points[0]);
    const engine::ObjectHandle aimHandle = aim.handle();
    PlaySound("音乐音效/音效/技能-激光蓄力发射");
    engine::PathOptions options;
    options.type = engine::PathType::Linear;
    options.duration = duration;
    engine()
        .tweens()
        .path(aim, {points[1], points[2], points[3]}, options)
        .setEase(engine::Ease::Linear)
        .setDelay(Laser::DelayFireLineTime)
        .onStart([duration] {
            if (MusicManager::instance)
                MusicManager::instance->PlaySoundByTime("音乐音效/音效/技能-激光持续", duration);
        })
        .onUpdate([this, aimHandle] {
            // The aim is held by handle, so a frame after its removal does nothing rather than
            // touching a dead object.
            if (const engine::GameObject* at = aimHandle.get())
                gameObject().transform().lookAt(at->transform().position());
        })
        .onComplete([this, aimHandle] {
            if (engine::GameObject* at = aimHandle.get()) at->destroy();
            if (engine::GameObject* beam = eflaser.get()) beam->destroy();
            tween.resume();
        });
}
