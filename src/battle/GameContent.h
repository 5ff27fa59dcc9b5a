#pragma once

#include <array>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

#include "data/IdWeightPairList.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"

// An explosion template by type.
struct EFBaozha {
    const engine::Template* efbaozha = nullptr;
    int type = 0;
};

using FlightPath = std::vector<glm::vec3>;

// The battle's registry: template paths, the effect templates the scene sets, the authored flight paths,
// a weighted pick and a view test.
class GameContent : public engine::Component {
public:
    static GameContent* instance;

    static inline const std::string AirShipRes = "Prefab/AirShip/";
    static inline const std::string PlanetRes = "Prefab/Planet/";
    static inline const std::string MissileRes = "Prefab/Rocket/";
    static inline const std::string AlienRes = "Prefab/Alien/";
    static inline const std::string EnemyGroup = "Prefab/GroupNode/";
    static inline const std::string PlayerSkill = "Prefab/Skill/";
    static const std::array<std::string, 5> Jianqun;   // fleet templates
    static const std::array<std::string, 5> MSBaozha;  // missile explosion sounds
    static constexpr int XianshiBaoxiangNum = 2;

    // Templates set in the scene.
    const engine::Template* efbaozha = nullptr;  // default explosion
    std::vector<EFBaozha> eFBaozhas;
    const engine::Template* eflaser1 = nullptr;         // long-press beam
    const engine::Template* eflaser2 = nullptr;         // tap laser
    const engine::Template* LaserXuli1 = nullptr;       // charge effect of the long press
    const engine::Template* efSheildPosuil = nullptr;   // shield break
    const engine::Template* efSheildOpen = nullptr;     // shield open
    const engine::Template* Pchuanjianstart = nullptr;  // its position is where piercing shells start
    engine::ObjectHandle Pchuanjianend;                 // its children are where they hover
    const engine::Template* Lockmark = nullptr;
    engine::ObjectHandle LockmarkRT;  // the interface rectangle holding the lock marks
    engine::ObjectHandle toPlayergo;  // holders of authored paths (WaypointPath components)
    engine::ObjectHandle toPlanetgo;
    const engine::Template* weixing = nullptr;  // the laser skill's satellite

    // Filled when created.
    std::vector<FlightPath> toPlayer;
    std::vector<FlightPath> toPlanet;
    std::array<glm::vec3, 4> LasrSweep{};

    ~GameContent() override;
    void created() override;

    // The explosion sound of an enemy ship type, one of a pair at random; empty for an unknown type.
    std::string GetShipBaoZhaBy(int type) const;
    // The explosion template of that type, else the default one.
    const engine::Template* getBaozhaBy(int type) const;
    // LasrSweep, shuffled in place.
    std::array<glm::vec3, 4>& GetShuffle();
    // Swaps each point in turn with one at an index drawn over the whole span.
    static void Shuffle(std::span<glm::vec3> points);
    // Type 1: one of the authored paths toward the player; empty for other types or without paths.
    FlightPath GetPlayerPath(int type) const;
    // Type 0: one of the authored paths toward the planet; type 1: four points drawn in front of the
    // camera rig; other types: four zero points.
    FlightPath GetMovePath(int type) const;
    int getWeightID(const IdWeightPairList& list) const;
    // In front of the main camera and inside its view.
    bool IsInView(glm::vec3 worldPos) const;

private:
    FlightPath pick(const std::vector<FlightPath>& paths) const;
    FlightPath drawnMovePath() const;
};
