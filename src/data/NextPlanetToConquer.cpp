/*
 * Picks the next target by trying the last planet's successors, then the whole table, then the
 * first planet.
 */
#include "data/NextPlanetToConquer.h"

#include <string>

#include "data/PlanentDataMaganer.h"
#include "state/LoadPassedPlanetRecord.h"

int NextPlanetToConquer(const PlanentDataMaganer& planets, int lastPlanetID) {
    const LoadPassedPlanetRecord& record = *LoadPassedPlanetRecord::_instance;
    if (const DynamicPlanentDataStruct* last = planets.GetPlanetData(lastPlanetID)) {
        // Successors missing from the table are skipped. Other unpassed predecessors do not block
        // a successor here, unlike in the scan below.
        for (const int next : last->NextIDs)
            if (planets.GetPlanetData(next) && !record.ContainsPassedPlanet(std::to_string(next)))
                return next;
    }
    for (const DynamicPlanentDataStruct& planet : planets.GetAllData())
        if (planets.CanConquer(planet.ID) && planets.IsCanConquer(planet.ID)) return planet.ID;
    return planets.GetFirstPlanetID();
}
