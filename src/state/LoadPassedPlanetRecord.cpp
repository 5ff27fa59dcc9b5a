#include "state/LoadPassedPlanetRecord.h"

#include <algorithm>
#include <cmath>

#include "data/PlanentDataMaganer.h"
#include "data/TableRows.h"
#include "engine/core/Log.h"
#include "state/ReadAchievementManage.h"
#include "state/WriteReadDJsonData.h"

LoadPassedPlanetRecord* LoadPassedPlanetRecord::_instance = nullptr;

namespace {

auto OfGalaxy(int galaxyId) {
    return [galaxyId](const OccupyGalaxyData& entry) { return entry.galaxyID == galaxyId; };
}

}  // namespace

LoadPassedPlanetRecord::~LoadPassedPlanetRecord() {
    if (_instance == this) _instance = nullptr;
}

void LoadPassedPlanetRecord::created() {
    _instance = this;
}

void LoadPassedPlanetRecord::started() {
    LoadPassedPlanets();
    LoadOccupyGalaxies();
}

// A planet recorded twice counts once, and one the planet table does not have (a table change since the
// save) is left out. Only the list in memory is cleaned: the file keeps them until the next conquest saves.
void LoadPassedPlanetRecord::LoadPassedPlanets() {
    passedPlanetList.clear();
    std::vector<std::string> saved;
    if (!WriteReadDJsonData::_instance->LoadRecord(kPassedPlanetFile, saved)) return;
    engine::Log::info(savejson::write(saved).dump());
    const PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    for (auto& id : saved) {
        if (ContainsPassedPlanet(id)) {
            engine::Log::warning(std::string(kPassedPlanetFile) + ": planet " + id +
                                 " is recorded twice; counted once");
        } else if (!planets.findPlanet(id)) {
            engine::Log::warning(std::string(kPassedPlanetFile) + ": planet \"" + id +
                                 "\" is not in the planet table; left out");
        } else {
            passedPlanetList.push_back(std::move(id));
        }
    }
}

// Entries of galaxies the planet table lacks are left out and a time that cannot have passed (below zero,
// not finite) counts as none; galaxies the file does not know (all of them without a file, or ones added
// to the table since) get a zeroed entry, in table order. Nothing is saved until the first change.
void LoadPassedPlanetRecord::LoadOccupyGalaxies() {
    occupyGalaxyList.clear();
    std::vector<OccupyGalaxyData> saved;
    const bool loaded = WriteReadDJsonData::_instance->LoadRecord(kOccupyGalaxyFile, saved);
    const std::vector<int> galaxies = PlanentDataMaganer::_instance->GetAllGalaxy();
    const std::string file(kOccupyGalaxyFile);
    for (OccupyGalaxyData& entry : saved) {
        const std::string galaxy = std::to_string(entry.galaxyID);
        if (std::ranges::find(galaxies, entry.galaxyID) == galaxies.end()) {
            engine::Log::warning(file + ": galaxy " + galaxy + " is not in the planet table; left out");
            continue;
        }
        if (!(entry.costTime >= 0 && std::isfinite(entry.costTime))) {
            engine::Log::warning(file + ": galaxy " + galaxy + " time " + std::to_string(entry.costTime) +
                                 " is not a time spent; counted as 0");
            entry.costTime = 0;
        }
        occupyGalaxyList.push_back(entry);
    }
    for (const int galaxy : galaxies) {
        if (FindFirstRow(occupyGalaxyList, OfGalaxy(galaxy))) continue;
        if (loaded)
            engine::Log::info(std::string(kOccupyGalaxyFile) + ": galaxy " + std::to_string(galaxy) +
                              " has no record yet; added");
        occupyGalaxyList.emplace_back(galaxy);
    }
}

bool LoadPassedPlanetRecord::ContainsPassedPlanet(std::string_view PlanteID) const {
    return std::ranges::find(passedPlanetList, PlanteID) != passedPlanetList.end();
}

void LoadPassedPlanetRecord::UpdatePassedPlanet(const std::string& PlanetID) {
    if (PlanetID == "0") return;
    if (ContainsPassedPlanet(PlanetID)) {
        engine::Log::info("UpdatePassedPlanet: planet " + PlanetID + " is already recorded");
        return;
    }
    passedPlanetList.push_back(PlanetID);
    WriteReadDJsonData::_instance->SaveRecord(kPassedPlanetFile, passedPlanetList);
    CheckAchievements();
}

float LoadPassedPlanetRecord::GetOccupyTime(int galaxyId) const {
    const auto* entry = FindFirstRow(occupyGalaxyList, OfGalaxy(galaxyId));
    return entry ? entry->costTime : 0;
}

void LoadPassedPlanetRecord::OccupyGalaxy(int galaxyId) {
    if (auto* entry = FindFirstRow(occupyGalaxyList, OfGalaxy(galaxyId))) entry->isPass = true;
    SaveGalaxyOccupyData();
}

void LoadPassedPlanetRecord::AddGalaxyOccupyTime(float time) {
    const DynamicPlanentDataStruct& planet = *PlanentDataMaganer::_instance->used_planet_data;
    if (planet.ID == 0) return;
    if (auto* entry = FindFirstRow(occupyGalaxyList, OfGalaxy(planet.Galaxy)); entry && !entry->isPass)
        entry->costTime += time;
    SaveGalaxyOccupyData();
}

void LoadPassedPlanetRecord::SaveGalaxyOccupyData() {
    WriteReadDJsonData::_instance->SaveRecord(kOccupyGalaxyFile, occupyGalaxyList);
}
