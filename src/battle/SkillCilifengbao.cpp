#include "battle/SkillCilifengbao.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/MainCamera.h"
#include "battle/ParticleAutoKill.h"
#include "battle/PlanetView.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"
#include "ui/MusicManager.h"

namespace {
constexpr int kStormRow = 2201;
constexpr double kFlight = 0.85;
constexpr double kBodyLinger = 0.1;
constexpr float kStormDistance = 5.2f;
constexpr float kHumTime = 6.0f;

// A rotation that turns the up axis to `up`, by the shortest way.
glm::quat RotationUp(glm::vec3 up) {
    const glm::vec3 from(0.0f, 1.0f, 0.0f);
    const float cosine = glm::dot(from, up);
    if (cosine < -0.9999f) return glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::vec3 axis = glm::cross(from, up);
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

}  // namespace

void SkillCilifengbao::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user);
    PlanetView* planet = Planet();
    if (!planet || !MainCamera::instance) {
        Finish();
        return;
    }
    const glm::vec3 from = MainCamera::instance->gameObject().transform().position() + glm::vec3(0, -1, 0);
    const engine::Transform& body = planet->gameObject().transform();
    const float yaw = engine().random().value() > 0.5f ? 45.0f : -45.0f;
    const glm::vec3 turned = glm::quat(glm::radians(glm::vec3(25.0f, yaw, 0.0f))) * body.forward();
    const glm::vec3 storm = body.position() + glm::normalize(turned) * kStormDistance;
    engine::Transform& self = gameObject().transform();
    self.setPosition(storm);
    self.setRotation(RotationUp(glm::normalize(storm - body.position())));

    const MissileData* row = MissileRow(kStormRow);
    engine::GameObject* flying = row ? engine().instantiate(row->path, from, glm::quat(1, 0, 0, 0)) : nullptr;
    PlaySound("音乐音效/New/风暴");
    const engine::ObjectHandle bodyHandle = flying ? flying->handle() : engine::ObjectHandle();
    const std::string blast = row ? row->efbaozha : std::string();
    const auto strike = [this, bodyHandle, blast] {
        if (engine::GameObject* gone = bodyHandle.get()) gone->destroy(kBodyLinger);
        ParticleAutoKill::InitParticleAutoKill(blast, gameObject().transform().position(),
                                               gameObject().transform().rotation());
        if (MusicManager::instance)
            MusicManager::instance->PlaySoundByTime("音乐音效/New/风暴持续", kHumTime);
        Repeat(
            duration / times, times,
            [this] {
                const glm::vec3 at = gameObject().transform().position();
                HitPlanet(damage * 0.0625f, at, dps * 0.0625f);
                RippleToward(at);
            },
            [this] { Finish(); });
    };
    if (!flying) {
        strike();
        return;
    }
    engine().tweens().move(*flying, storm, kFlight).setEase(engine::Ease::Linear).onComplete(strike);
}
