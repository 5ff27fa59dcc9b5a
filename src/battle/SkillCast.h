#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string_view>

#include "data/ReadSkillData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

class PlanetView;
struct MissileData;

// What the object of every fired skill shares: the row it was fired with, its damage and meter figure and
// its element, and the planet hits and timed steps it is made of. Each skill removes its own object when
// its last step is done.
class SkillCast : public engine::Component {
public:
    SkillDataStruct data;
    float damage = 0;
    float dps = 0;
    int damageAttri = 0;

    // Called once by the dispatch right after the component is added: the skill takes `user`'s physics
    // layer, keeps the row and starts at once.
    virtual void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) = 0;

    // The skill damage of a row with its damage buffs: (T × k + buffAdd) × (1 + buffper), T the title
    // rank's spell value and k = 1 + ATK × 0.001; the meter figure the same from the rank's spell figure,
    // divided by `dpsDivisor` before the buffs.
    static float SkillDamage(const SkillDataStruct& row);
    static float SkillDps(const SkillDataStruct& row, float dpsDivisor = 1);
    // Seconds of the buff-table row of the row's first BuffID; 0 without one.
    static float FirstBuffDuration(const SkillDataStruct& row);

protected:
    // Keeps the row, joins `user`'s side and computes damage, dps and the element.
    void Begin(const SkillDataStruct& indata, engine::GameObject* user, float dpsDivisor = 1);
    PlanetView* Planet() const;
    // One hit on the planet with the skill's damage type and [Range, meter, element].
    void HitPlanet(float amount, glm::vec3 point, float meter);
    // The shield ripple where the line from the planet's centre toward `point` meets the shield.
    void RippleToward(glm::vec3 point);
    // `times` steps of `step` seconds after `delay`: `each` at the end of every step, then `done`.
    engine::Tween Repeat(double step, int times, std::function<void()> each, std::function<void()> done,
                         double delay = 0);
    // The shared row of a missile resource filled with the skill's figures; nullptr without it.
    static MissileData* MissileRow(int id);
    void PlaySound(std::string_view path) const;
    void Finish();
};
