#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "battle/EnemyShip.h"
#include "battle/PlanetView.h"
#include "battle/RecordingUnit.h"
#include "battle/Stage_Type.h"
#include "support/TestEngine.h"

class ContinuousClick;
class MusicManager;
class Player;

namespace testing_support {

using battle_test::RecordedHit;
// A planet and an enemy ship that only record the hits they take.
using RecordingPlanet = battle_test::Recording<PlanetView>;
using RecordingShip = battle_test::Recording<EnemyShip>;

// The battle as the lasers see it: the camera rig at the origin looking along +Z on a 1080 x 1920 screen,
// the planet 40 units ahead (shield radius 7.5 around a body of radius 5), the player's ship below the view
// at (0, -4.6, 10), the laser templates "eflaser1" (beam) and "eflaser2" (tap), the sound manager with the
// laser sounds, and the long-press gauge under a canvas. Built and started: one frame has run.
class LaserBattle {
public:
    static constexpr double kStep = engine::Engine::kHeadlessStep;
    static constexpr const char* kChargeSound = "音乐音效/音效/点击-激光蓄力";
    static constexpr const char* kBeamLoopSound = "音乐音效/音效/技能-激光持续";
    static constexpr const char* kTapSound = "音乐音效/音效/点击-激光1";

    struct Options {
        Stage_Type stage = Stage_Type::Shield;
        bool gauge = true;
        // Called after the sound manager and before the scene objects, to add managers.
        std::function<void(TestEngine&)> beforeScene;
    };

    LaserBattle() : LaserBattle(Options{}) {}
    explicit LaserBattle(Options options);

    engine::Engine& engine() { return test.engine(); }
    // The world point `depth` units ahead that the camera shows at the screen point.
    glm::vec3 WorldAt(glm::vec2 screen, float depth);
    // An enemy ship of the planet's side (radius 1) at a world point, in the player's target list.
    RecordingShip& AddShip(glm::vec3 position);
    // The planet's hits whose causer has this name.
    int HitsBy(const std::string& causer) const;
    // Pooled sources playing the clip now.
    int PlayingNow(const std::string& clip) const;
    // Times the clip was started on a pooled source.
    int TimesPlayed(const std::string& clip) const;
    // Times the clip was played on the shared one-shot source.
    int OneShots(const std::string& clip) const;

    TestEngine test;
    RecordingPlanet* planet = nullptr;
    Player* player = nullptr;
    MusicManager* music = nullptr;
    ContinuousClick* gauge = nullptr;  // null without a gauge
    engine::GameObject* gaugeObject = nullptr;
    engine::GameObject* spark = nullptr;
};

}  // namespace testing_support
