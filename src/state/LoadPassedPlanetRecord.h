#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "state/SaveJson.h"

// One galaxy's conquest record.
struct OccupyGalaxyData {
    int galaxyID = 0;
    float costTime = 0;   // seconds spent while a planet of the galaxy was under attack
    bool isPass = false;  // conquered: the time no longer grows

    OccupyGalaxyData() = default;
    explicit OccupyGalaxyData(int galaxy) : galaxyID(galaxy) {}
};
SAVE_JSON_RECORD(OccupyGalaxyData, galaxyID, costTime, isPass)

// The progress record: the conquered planets, in conquest order ("PassedPlanet.json"), and the conquest
// time of each galaxy ("OccupyGalaxyData.json"). Loads once when it first starts, after the planet table.
class LoadPassedPlanetRecord : public engine::Component {
public:
    static LoadPassedPlanetRecord* _instance;
    static constexpr std::string_view kPassedPlanetFile = "PassedPlanet.json";
    static constexpr std::string_view kOccupyGalaxyFile = "OccupyGalaxyData.json";

    // Decimal ids of the conquered planets, each once and each in the planet table; the count of planets
    // passed.
    std::vector<std::string> passedPlanetList;
    // One entry per galaxy of the planet table.
    std::vector<OccupyGalaxyData> occupyGalaxyList;

    ~LoadPassedPlanetRecord() override;
    void created() override;
    void started() override;

    bool ContainsPassedPlanet(std::string_view PlanteID) const;
    // Records a conquered planet and saves the list; "0" and a planet already recorded change nothing.
    void UpdatePassedPlanet(const std::string& PlanetID);
    float GetOccupyTime(int galaxyId) const;  // 0 for a galaxy without a record
    void OccupyGalaxy(int galaxyId);
    // Adds conquest time to the galaxy of the planet under attack, unless it is conquered, and saves;
    // without a planet under attack nothing happens.
    void AddGalaxyOccupyTime(float time);
    void SaveGalaxyOccupyData();

private:
    void LoadPassedPlanets();
    void LoadOccupyGalaxies();
};
