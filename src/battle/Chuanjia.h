#pragma once

#include <string>

#include "battle/Projectile.h"
#include "data/ReadDFData.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// The armour-piercing shell of the piercing skills. It waits where its skill put it (spinning once the skill
// says so), turns to an aim point on the planet when fired and flies at it at a fixed speed. Its collider is
// a trigger: only the planet's shield or hull sets it off, and only the planet takes its damage. The aim
// point goes when the shell goes; a shell that leaves the battle is removed.
class Chuanjia : public Projectile {
public:
    enum : int { Idle = 0, Spinning = 1, Homing = 2 };
    static constexpr float TurnTime = 0.2f;       // seconds to face the aim point when fired
    static constexpr float SpinPerFrame = 12.0f;  // degrees about its own up axis
    static inline const std::string BlastSound = "音乐音效/New/高速弹_爆炸";

    int State = Idle;  // set to Spinning by the launching skill
    engine::Rigidbody* mRig = nullptr;
    float speed = 15.0f;
    engine::ObjectHandle MoveTarget;  // the aim point on the planet
    engine::ObjectHandle Target;      // never set or read
    MissileData data;                 // the row as it was when the shell was made
    int damageAttri = 0;              // the element; it also picks the trail

    void created() override;
    void update(float deltaTime) override;
    // Whatever removes the shell, its aim point goes too.
    void destroyed() override;
    void onTriggerEnter(engine::Collider& other) override;

    void InitChuanjia(const MissileData& indata, engine::GameObject* user);
    void AddTuoWei();
    void Fire();

    // The trail template for an element: 2, 3 and 4 their own, any other the first.
    static std::string TrailOf(int element);

private:
    // A spent shell strikes nothing more; its aim point goes with it.
    void Remove();

    bool spent_ = false;
};
