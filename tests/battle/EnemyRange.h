#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "battle/PlanetShip.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "battle/Stage_Type.h"
#include "data/ReadAirshipData.h"
#include "support/TestEngine.h"

class GameContent;

namespace enemy_range {

// The player's ship as the enemy shots find it: it counts the hits it takes in Health (from 0), and runs
// no battle of its own.
class QuietPlayer : public Player {
public:
    void started() override { Health = 0; }
    void update(float) override {}
};

// The planet as the enemy ships read it: its health and its row.
class QuietPlanet : public PlanetView {
public:
    void created() override { _Instance = this; }
    void started() override {}
    void update(float) override {}
};

// The stage display as the enemy ships read it: only its stage.
class QuietStage : public StageManager {
public:
    void started() override {}
    void update(float) override {}
};

// The enemy ships' battle: the camera rig at the origin looking along +Z, the planet 40 ahead, the player's
// ship "PLAYER" (radius 1) at (0, -4.6, 10), the stage display, the content registry with one approach path
// and the explosions "Boom1" to "Boom3", the missile table and the sound manager. Templates, all tiny:
// the ship "S" (a child "HP"), the health bar, the missile "M", the burst "B", the beam "L" (each of the
// three shots noted in `shots` when made), the
// formation "Three" (three slots) and the fleet "Fleet" (slots of scale x 1, 2, 3, 0 and 4, in that order).
// The airship table has 11 small, 12 middle and 13 large, all of template S.
//
// With `economy`, the wallet and the title rank instead of that airship table: the title rank's base values
// are 100 for AIRSHIP_EARNINGS, 200 for WARSHIP_EARNINGS and 300 for TRANSPORT_EARNINGS, and the one passed
// planet adds +50% to TRANSPORT_EARNINGS.
struct EnemyRange {
    struct Options {
        Stage_Type stage = Stage_Type::Shield;
        bool economy = false;
    };
    // 1001 to 1020 but 1002 are homing missiles; 1051 the ships' missile, 1151 their burst, 1251 their beam.
    static constexpr int kMissingVolleyRow = 1002;
    static inline const std::vector<glm::vec3> kApproach = {{0, 0, 35},  {0, 2, 30},  {0, 0, 25},
                                                            {0, -2, 18}, {0, -3, 12}, {0, -3, -5}};

    testing_support::TestEngine t;
    engine::GameObject* planetObject = nullptr;
    QuietPlanet* planet = nullptr;
    engine::GameObject* playerObject = nullptr;
    QuietPlayer* player = nullptr;
    QuietStage* stage = nullptr;
    GameContent* content = nullptr;
    engine::GameObject* music = nullptr;

    EnemyRange() : EnemyRange(Options{}) {}
    explicit EnemyRange(Options options);

    engine::Engine& engine() { return t.engine(); }
    void run(double seconds) { engine().runFor(seconds); }

    // An airship row of template S.
    static AirShipDataStruct Row(int Type, int64_t HP, int64_t Profit = 0, int Atkmodle = 0, float speed = 4,
                                 int resID = 1051);
    // A ship of template S at `at`, given its waypoints and made ready with the planet as its user.
    PlanetShip& Ship(const AirShipDataStruct& row, glm::vec3 at, std::vector<glm::vec3> waypoints = {});
    // The shots made so far from the templates M, B and L, in order; a removed one reads as gone.
    std::vector<engine::ObjectHandle> shots;
    // Those still there.
    std::vector<engine::GameObject*> LiveShots() const;
    // Every clip the sound manager played, in order.
    std::vector<std::string> sounds() const;
};

}  // namespace enemy_range
