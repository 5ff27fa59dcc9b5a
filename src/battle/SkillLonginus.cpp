/*
 * Shows the lance effect at the origin and spreads the skill's damage over a timed series of hits
 * on a fixed point.
 */
#include "battle/SkillLonginus.h"

#include "battle/ParticleAutoKill.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"

namespace {
constexpr int kLanceRow = 2101;
constexpr double kDelay = 0.35;
constexpr double kStep = 0.25;
constexpr double kLinger = 0.2;
const glm::vec3 kStrikePoint{0.0f, 1.18f, 24.02f};
}  // namespace

void SkillLonginus::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user);
    if (const MissileData* row = MissileRow(kLanceRow))
        ParticleAutoKill::InitParticleAutoKill(row->path, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    PlaySound("音乐音效/New/朗基努斯之枪1");
    // Both values are split, so the hits add up to the full amounts: damage 120 over 12 hits is 10
    // each.
    const float share = static_cast<float>(times);
    Repeat(
        kStep, times, [this, share] { HitPlanet(damage / share, kStrikePoint, dps / share); },
        [this] { gameObject().destroy(kLinger); }, kDelay)
        .onStart([this] { PlaySound("音乐音效/New/朗基努斯之枪2"); });
}
