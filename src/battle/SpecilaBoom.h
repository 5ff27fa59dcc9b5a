#pragma once

#include <string>

#include "battle/HomingProjectile.h"

namespace engine {
class Collider;
}

// The nuclear bomb shell: it flies straight at its aim, slowing by 3 % each physics step for its first 1.5 s
// and then speeding up. Its collider is a trigger, and only the planet's shield or hull sets it off.
class SpecilaBoom : public HomingProjectile {
public:
    static constexpr float SlowTime = 1.5f;  // seconds of slowing before it speeds up
    static inline const std::string BlastSound = "音乐音效/音效/技能-核弹爆炸";

    engine::Collider* selfcollider = nullptr;

    void created() override;
    void onTriggerEnter(engine::Collider& other) override;

    void InitProjectile(engine::GameObject* intarget, const MissileData& indata, engine::GameObject* inowner);
    void Fire();

protected:
    void Steer(float deltaTime, glm::vec3 toAim) override;
};
