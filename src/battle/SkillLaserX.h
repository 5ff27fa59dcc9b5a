#pragma once

#include <array>
#include <glm/glm.hpp>

#include "battle/SkillCast.h"

// The laser satellite: it dips toward the planet, holds while its beam sweeps across the planet for 3 s,
// and climbs back.
class SkillLaserX : public SkillCast {
public:
    static constexpr double PathTime = 5;
    static constexpr float BeamTime = 3;
    static constexpr int LaserRow = 1201;

    // Down from the start to the low point, where it fires, and back up.
    std::array<glm::vec3, 3> waypoints{glm::vec3(1.5f, 4.0f, -3.7f), glm::vec3(1.5f, 2.1f, -3.7f),
                                       glm::vec3(1.5f, 4.0f, -3.7f)};
    engine::Tween tween;
    engine::ObjectHandle eflaser;
    void InitSkillData(const SkillDataStruct& indata, engine::GameObject* user) override;
    void Fire();
    // Fills the satellite's beam row, fires the beam and gives its duration.
    float ToPlanetLaser();

private:
    void SweepBeam();
};
