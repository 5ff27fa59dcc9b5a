#include "battle/SkillCast.h"

#include "battle/Pawn.h"
#include "battle/PlanetView.h"
#include "battle/WeaponDamage.h"
#include "data/ReadBuffData.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"
#include "ui/MusicManager.h"

float SkillCast::SkillDamage(const SkillDataStruct& row) {
    return ScaledDamage(TitleRankValue(DataStruct::SPELL_DAMAGE), static_cast<float>(row.ATK),
                        {row.buffper, row.buffAdd});
}

float SkillCast::SkillDps(const SkillDataStruct& row, float dpsDivisor) {
    const float level = static_cast<float>(row.ATK) * 0.001f + 1.0f;
    return (TitleRankDps(DataStruct::SPELL_DAMAGE) * level / dpsDivisor + row.buffAdd) * (row.buffper + 1.0f);
}

float SkillCast::FirstBuffDuration(const SkillDataStruct& row) {
    if (row.BuffID.empty() || !ReadBuffData::_instance) return 0;
    const BUFFDataStruct* buff = ReadBuffData::_instance->GetDataByID(row.BuffID.front());
    return buff ? static_cast<float>(buff->Duration) : 0.0f;
}

void SkillCast::Begin(const SkillDataStruct& indata, engine::GameObject* user, float dpsDivisor) {
    data = indata;
    if (user) gameObject().layer = user->layer;
    damage = SkillDamage(data);
    dps = SkillDps(data, dpsDivisor);
    damageAttri = data.ATKType;
}

PlanetView* SkillCast::Planet() const {
    return PlanetView::_Instance;
}

void SkillCast::HitPlanet(float amount, glm::vec3 point, float meter) {
    if (PlanetView* planet = Planet())
        planet->TakeDamage(amount, DamageSkill, &gameObject(), point,
                           {data.Range, meter, static_cast<float>(damageAttri)});
}

void SkillCast::RippleToward(glm::vec3 point) {
    PlanetView* planet = Planet();
    if (!planet) return;
    const glm::vec3 centre = planet->gameObject().transform().position();
    const glm::vec3 away = point - centre;
    if (glm::length(away) <= 0.0f) return;
    planet->HitShield(centre + glm::normalize(away) * PlanetView::ShiledRadius);
}

engine::Tween SkillCast::Repeat(double step, int times, std::function<void()> each,
                                std::function<void()> done, double delay) {
    return engine()
        .tweens()
        .value(gameObject(), 0.0f, 1.0f, step, [](float) {})
        .setEase(engine::Ease::Linear)
        .setLoops(times)
        .setDelay(delay)
        .onStepComplete(std::move(each))
        .onComplete(std::move(done));
}

MissileData* SkillCast::MissileRow(int id) {
    return ReadDFData::_instance ? ReadDFData::_instance->GetMissileDataById(id) : nullptr;
}

void SkillCast::PlaySound(std::string_view path) const {
    MusicManager::PlaySound(path);
}

void SkillCast::Finish() {
    gameObject().destroy();
}
