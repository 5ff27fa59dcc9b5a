/*
 * Opens a portal effect off the planet and then drops timed showers of meteors that damage it. The
 * setup runs once in InitSkillData, and the repeated step does the damage, looking the planet up
 * again each time.
 */
#include "battle/SkillLiuxingqun.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/ParticleAutoKill.h"
#include "battle/PlanetView.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace {
constexpr int kPortalRow = 2007;
constexpr float kPortalDistance = 23.0f;
constexpr double kDelay = 1.1;
constexpr double kStep = 0.3;
constexpr int kShowers = 13;
constexpr int kMeteorsPerShower = 5;
constexpr float kShare = 18.0f;  // each meteor deals D / 18
constexpr double kLinger = 0.2;
}  // namespace

void SkillLiuxingqun::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user);
    PlanetView* planet = Planet();
    if (!planet) {
        Finish();
        return;
    }
    engine::RandomSource& random = engine().random();
    const engine::Transform& body = planet->gameObject().transform();
    const float u = random.rangeFloat(0.5f, 1.0f);
    const float v = random.rangeFloat(-0.5f, 0.5f);
    // The portal lies 23 units from the planet's centre, along its forward direction turned by 15
    // degrees about a random axis in the xy plane. u is at least 0.5, so the axis is not zero and
    // can be normalized.
    const glm::vec3 portal =
        body.position() +
        kPortalDistance *
            (glm::angleAxis(glm::radians(15.0f), glm::normalize(glm::vec3(u, v, 0.0f))) * body.forward());
    if (const MissileData* row = MissileRow(kPortalRow))
        ParticleAutoKill::InitParticleAutoKill(row->path, portal,
                                               engine::Transform::lookRotation(body.position() - portal));
    PlaySound("音乐音效/New/流星雨_门");
    Repeat(
        kStep, kShowers,
        [this] {
            PlaySound("音乐音效/New/流星雨_下落");
            PlanetView* target = Planet();
            // The planet may be gone by now; the remaining showers then only sound.
            if (!target) return;
            for (int i = 0; i < kMeteorsPerShower; ++i) {
                const glm::vec3 hit = target->GetPlanetVec(0, engine().random().rangeFloat(0.0f, 35.0f));
                // With damage 180 each meteor deals 10, so all 65 deal 650, while dps is passed
                // undivided.
                HitPlanet(damage / kShare, hit, dps);
                RippleToward(hit);
            }
        },
        [this] { gameObject().destroy(kLinger); }, kDelay);
}
