/*
 * Fires a timed series of homing missiles from just below the camera. InitSkillData picks the
 * missile row by the skill's kind, and each step fills that row, creates a shot and chooses its
 * target at that moment, so targets can differ from shot to shot.
 */
#include "battle/SkillRain.h"

#include "battle/EnemyShip.h"
#include "battle/LockMissile.h"
#include "battle/MainCamera.h"
#include "battle/Pawn.h"
#include "battle/ShipPicker.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"

namespace {
constexpr double kStep = 0.2;
constexpr float kSpread = 0.1f;
}  // namespace

int SkillRain::RowOf(DataStruct::Skill_Type kind) {
    switch (kind) {
        case DataStruct::MISSILE_RAIN_DC:
            return 1006;
        case DataStruct::MISSILE_RAIN_SH:
            return 1011;
        case DataStruct::MISSILE_RAIN_JG:
            return 1016;
        // Any other kind uses the basic row.
        default:
            return 1001;
    }
}

void SkillRain::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user);
    if (MainCamera::instance)
        gameObject().transform().setPosition(MainCamera::instance->gameObject().transform().position() +
                                             glm::vec3(0.0f, -1.25f, 0.0f));
    ResType = RowOf(data.Type);
    // A count below 1 ends the skill here, so FireMissile does not divide by zero.
    if (data.Number < 1) {
        Finish();
        return;
    }
    Repeat(
        kStep, data.Number, [this] { FireMissile(); }, [this] { Finish(); });
}

void SkillRain::FireMissile() {
    MissileData* row = MissileRow(ResType);
    if (!row) return;
    const float count = static_cast<float>(data.Number);
    row->speed = 22;
    // The missiles share the totals: damage 100 with Number 20 gives 5 each.
    row->damage = damage / count;
    row->dps = dps / count;
    row->radius = data.Range;
    row->damagetype = DamageSkill;
    row->damageAttri = data.ATKType;
    const engine::Transform& self = gameObject().transform();
    // Shifts the start by at most 0.1 in x and y, so the shots do not all leave from one point.
    const glm::vec2 spread = engine().random().insideUnitCircle() * kSpread;
    engine::GameObject* shot =
        engine().instantiate(row->path, self.position() + glm::vec3(spread, 0.0f), self.rotation());
    if (!shot) return;
    shot->addComponent<LockMissile>().InitProjectile(GetPlanetTarget(), *row, &gameObject());
    PlaySound("音乐音效/音效/技能-流星飞弹发射");
}

engine::GameObject* SkillRain::GetPlanetTarget() {
    return ShipOrPlanet(SingleOutShip([](const EnemyShip&) { return true; }));
}
