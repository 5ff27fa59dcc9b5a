/*
 * Plays a bomb effect and, after two timed waits, deals the whole damage in one frame. The
 * sequence in InitSkillData leads to DelayDamage, which applies the hits and finishes the skill.
 */
#include "battle/SkillSplitbomb.h"

#include "battle/GameContent.h"
#include "battle/ParticleAutoKill.h"
#include "battle/PlanetView.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"

namespace {
constexpr int kBombRow = 2301;
constexpr double kSplit = 0.7;
constexpr double kBlast = 0.4;
// A ripple shows when the draw is above this value, so for an even draw from 0 to 1 about 65 of
// 100 hits show one.
constexpr float kRippleChance = 0.35f;
}  // namespace

void SkillSplitbomb::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user, 10);
    times = data.Number;
    const engine::Transform& self = gameObject().transform();
    // A one-shot effect: it goes once its bombs have burst.
    if (const MissileData* row = MissileRow(kBombRow))
        if (ParticleAutoKill* effect =
                ParticleAutoKill::InitParticleAutoKill(row->path, self.position(), self.rotation())) {
            const auto& parts = effect->gameObject().children();
            // The second child goes after 0.7 s, together with the burst sound; the hits follow
            // 0.4 s later.
            if (parts.size() > 1) parts[1]->destroy(kSplit);
        }
    PlaySound("音乐音效/New/高速弹_盘旋");
    engine()
        .tweens()
        .sequence(gameObject())
        .appendInterval(kSplit)
        .appendCallback([this] { PlaySound("音乐音效/New/高速弹_爆炸"); })
        .appendInterval(kBlast)
        .appendCallback([this] { DelayDamage(); });
}

void SkillSplitbomb::DelayDamage() {
    const auto& sounds = GameContent::MSBaozha;
    // The upper bound is the list's size, so the pick relies on rangeInt leaving that bound out.
    PlaySound(sounds[static_cast<size_t>(engine().random().rangeInt(0, static_cast<int>(sounds.size())))]);
    const float share = static_cast<float>(times);
    for (int i = 0; i < times; ++i) {
        HitPlanet(damage / share, glm::vec3(0.0f), dps / share);
        // Looked up after each hit, so the ripple is skipped if the planet is gone.
        PlanetView* planet = Planet();
        if (planet && engine().random().value() > kRippleChance)
            planet->HitShield(planet->GetPlanetVec2(2.5f, glm::vec3(5.0f, -15.0f, 0.0f)));
    }
    Finish();
}
