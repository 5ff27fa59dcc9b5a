#include "battle/Skill2Strike.h"

#include "battle/GameContent.h"
#include "battle/PlanetView.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"

namespace {
constexpr float kLineTurn = 0.25f;  // degrees a frame
}

void Skill2Strike::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user, 10);
    times = data.Number;
    PlanetView* planet = Planet();
    if (times < 1 || !planet) {
        Finish();
        return;
    }
    engine::GameObject* line =
        engine().instantiate(GameContent::PlayerSkill + "SKillMinLine", &planet->gameObject());
    const engine::ObjectHandle lineHandle = line ? line->handle() : engine::ObjectHandle();
    const float each = damage / static_cast<float>(times);
    Repeat(
        duration / times, times,
        [this, each] {
            PlaySound("音乐音效/New/双重打击");
            HitPlanet(each, glm::vec3(0.0f), dps);
        },
        [this, lineHandle] {
            if (engine::GameObject* drawn = lineHandle.get()) drawn->destroy();
            Finish();
        })
        .onUpdate([lineHandle] {
            if (engine::GameObject* drawn = lineHandle.get()) {
                engine::Transform& t = drawn->transform();
                t.setLocalRotation(t.localRotation() *
                                   glm::angleAxis(glm::radians(kLineTurn), glm::vec3(0, 0, 1)));
            }
        });
}
