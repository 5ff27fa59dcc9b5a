#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "battle/EnemyShip.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/RecordingUnit.h"
#include "engine/core/Engine.h"
#include "support/TestEngine.h"

namespace battle_range {

using battle_test::RecordedHit;
using battle_test::Recording;

// The planet and the player's ship as the projectiles reach them: through their singletons. Only the
// singleton is set up; their own battle logic stays out of these tests.
class RecordingPlanet : public Recording<PlanetView> {
public:
    void created() override { _Instance = this; }
    void started() override {}
    void update(float) override {}
};

class RecordingPlayer : public Recording<Player> {
public:
    void created() override { instance = this; }
    void started() override {}
    void update(float) override {}
    void onPointerDown(const engine::PointerEvent&) override {}
    void onPointerUp(const engine::PointerEvent&) override {}
    void onKey(engine::Key) override {}
};

using RecordingShip = Recording<EnemyShip>;

// The battle's geometry: the planet 40 ahead on +Z with its body "Mesh" (radius 5) and its shield
// (radius 7.5), the player's ship "PLAYER" (radius 1) at (0, -4.6, 10), and a sound manager. Frames are
// 1/16 s, so that eighths of a second add up exactly.
struct BattleRange {
    static constexpr double kFrame = 1.0 / 16;

    testing_support::TestEngine t;
    engine::GameObject* planetObject = nullptr;
    engine::GameObject* mesh = nullptr;
    engine::GameObject* shield = nullptr;
    RecordingPlanet* planet = nullptr;
    engine::GameObject* playerObject = nullptr;
    RecordingPlayer* player = nullptr;
    engine::GameObject* music = nullptr;

    BattleRange();

    engine::Engine& engine() { return t.engine(); }
    // A firing unit of a side.
    engine::GameObject& unit(int layer);
    // A ship of the planet's side (radius 1).
    RecordingShip& enemyShip(glm::vec3 at);
    // An inhabitant standing upright (a capsule of radius 0.2).
    engine::GameObject& inhabitant(glm::vec3 at);
    // An object at `from` whose forward axis points along `direction`.
    engine::GameObject& pointer(const std::string& name, glm::vec3 from, glm::vec3 direction);
    void run(double seconds) { engine().runFor(seconds, kFrame); }
    // Every clip the sound manager started, in order, with the game time and whether it loops.
    struct Sound {
        double time;
        std::string clip;
        bool loop;
        bool operator==(const Sound&) const = default;
    };
    std::vector<Sound> sounds() const;
    // Writes an empty clip for each sound path, so that the sound manager plays them.
    void writeClips(const std::vector<std::string>& paths) const;
};

}  // namespace battle_range
