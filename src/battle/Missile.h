#pragma once

#include <glm/glm.hpp>

#include "battle/Projectile.h"
#include "data/ReadDFData.h"
#include "engine/core/GameObject.h"

namespace engine {
class Rigidbody;
struct Collision;
}  // namespace engine

// The straight rocket: it flies along its direction and blows up on the first thing it touches, hurting
// only the planet, or by itself, harmlessly, after 200 units of flight. No weapon launches it.
class Missile : public Projectile {
public:
    static constexpr float Range = 200.0f;
    static constexpr double BlastLife = 0.5;  // seconds its explosion effect stays

    engine::Rigidbody* mRig = nullptr;
    float speed = 205.0f;  // 0 once it has blown up
    glm::vec3 direction{0.0f};
    MissileData data;  // the row as it was at launch
    int damageAttri = 0;
    float df = 0;  // seconds of flight

    void created() override;
    void update(float deltaTime) override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void InitProjectile(glm::vec3 inderation, const MissileData& indata, engine::GameObject* user);

private:
    // Stops, shows the explosion at `point` and is removed.
    void BlowUp(glm::vec3 point);
};
