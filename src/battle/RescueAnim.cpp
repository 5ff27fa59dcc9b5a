#include "battle/RescueAnim.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "battle/Alien.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetView.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tween.h"
#include "engine/animation/Tweens.h"

namespace {

constexpr float kCornerDepth = 30.0f;
constexpr double kApproachTime = 2.0;
constexpr double kTurnTime = 0.5;
constexpr double kTouchDownTime = 2.5;
constexpr double kLiftTime = 2.5;
constexpr double kExitTime = 2.0;
constexpr float kTilt = 65.0f;
const glm::vec3 kRight{1.0f, 0.0f, 0.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 Midway(glm::vec3 from, glm::vec3 to, engine::RandomSource& random) {
    const glm::vec2 disc = random.insideUnitCircle();
    return (from + to) * 0.5f + 1.5f * glm::vec3(disc.x, disc.y, 0.0f);
}

engine::GameObject& MakeCraft(engine::Engine& engine) {
    const std::string model = GameContent::AirShipRes + std::to_string(RescueAnim::kCraftModel);
    if (engine::GameObject* craft = engine.instantiate(model, glm::vec3(0.0f))) {
        if (auto* capsule = craft->getComponent<engine::CapsuleCollider>()) capsule->isTrigger = true;
        return *craft;
    }
    // Without its model the craft still keeps the landing's time.
    return engine.createObject("RescueCraft");
}

}  // namespace

void RescueAnim::Addthis(int rescue) {
    engine::Engine& engine = engine::Engine::current();
    engine.createObject("RescueAnim").addComponent<RescueAnim>().GetFIvePos(rescue);
}

void RescueAnim::GetFIvePos(int rescue) {
    PlanetView* planet = PlanetView::_Instance;
    engine::RandomSource& random = engine().random();
    const std::array<glm::vec3, 4> corners =
        MainCamera::instance ? MainCamera::instance->GetCorners(kCornerDepth) : std::array<glm::vec3, 4>{};
    const glm::vec3 left = glm::mix(corners[0], corners[2], random.rangeFloat(0.4f, 0.6f)) - 5.0f * kRight;
    const glm::vec3 right = glm::mix(corners[1], corners[3], random.rangeFloat(0.4f, 0.6f)) + 5.0f * kRight;
    const engine::Transform* at = planet ? &planet->gameObject().transform() : nullptr;
    const glm::vec3 centre = at ? at->position() : glm::vec3(0.0f);
    const glm::vec3 f = at ? at->forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    const float reach = (planet ? planet->oriRadius : 0.0f) + 1.0f;
    const auto turned = [f](glm::vec3 axis) { return glm::angleAxis(glm::radians(kTilt), axis) * f; };
    const std::array<glm::vec3, kCraftCount> directions = {turned(kRight), turned(kUp), f, turned(-kRight),
                                                           turned(-kUp)};

    for (int i = 0; i < kCraftCount; ++i) {
        const glm::vec3 up = directions[i];
        const glm::vec3 landing = centre + reach * up;
        const glm::vec3 viaLeft = Midway(left, landing, random);
        const glm::vec3 viaRight = Midway(right, landing, random);
        const bool fromRight = random.rangeInt(1, 3) < i;
        const glm::vec3 start = fromRight ? right : left;
        const glm::vec3 approachVia = fromRight ? viaRight : viaLeft;
        const std::vector<glm::vec3> exit =
            fromRight ? std::vector{viaLeft, left} : std::vector{viaRight, right};

        engine::GameObject& craft = MakeCraft(engine());
        craft.transform().setPosition(start);
        Alien::SetUpAxis(craft.transform(), up);
        engine::Tweens& tweens = engine().tweens();
        engine::PathOptions approach;
        approach.duration = kApproachTime;
        engine::PathOptions leave;
        leave.duration = kExitTime;
        const engine::ObjectHandle handle = craft.handle();
        const auto play = [handle](const char* state) {
            if (auto* animator = engine::componentOf<engine::Animator>(handle)) animator->Play(state);
        };
        tweens.sequence(craft)
            .append(tweens.path(craft, {approachVia, landing}, approach))
            .append(tweens.lookAt(craft, exit.front(), kTurnTime, up))
            .appendCallback([play] { play(kLandState); })
            .appendInterval(kTouchDownTime)
            .appendCallback([play, rescue] {
                if (PlanetView::_Instance) PlanetView::_Instance->ReFullState(rescue);
                play(kLiftState);
            })
            .appendInterval(kLiftTime)
            .append(tweens.path(craft, exit, leave))
            .appendCallback([handle] {
                if (engine::GameObject* gone = handle.get()) gone->destroy();
            });
    }
    gameObject().destroy();
}
