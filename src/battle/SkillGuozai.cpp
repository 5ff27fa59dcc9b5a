#include "battle/SkillGuozai.h"

#include "battle/ClickLaser.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetView.h"
#include "engine/core/Engine.h"

namespace {
constexpr double kShotInterval = 0.25;
}

void SkillGuozai::InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) {
    Begin(indata, user);
    tt = 0;
    duration = FirstBuffDuration(data);
    // Just below the bottom edge of the view.
    if (MainCamera::instance) start = MainCamera::instance->GetLocWH(10, 0, -1.2f);
    Fire();
}

void SkillGuozai::Fire() {
    PlanetView* planet = Planet();
    const engine::Template* shot = GameContent::instance ? GameContent::instance->eflaser2 : nullptr;
    if (planet && shot) {
        const glm::vec3 aim = planet->GetPlanetVec(0.1f, 55);
        engine().instantiate(*shot, start).addComponent<ClickLaser>().StartFire(aim, &gameObject());
    }
    if (tt < duration && planet && planet->Health > 0)
        invoke("Fire", kShotInterval, [this] { Fire(); });
    else
        Finish();
    tt += static_cast<float>(kShotInterval);
}
