#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/TestEngine.h"

class LoadPassedPlanetRecord;
class PlanentDataMaganer;
class PlayerDataManager;
class WriteReadDJsonData;

namespace testing_support {

// (attribute, value) pairs of a row, in order.
using Attributes = std::vector<std::pair<std::string_view, std::string_view>>;

// One planet row with every strict column present (galaxy 1, zeros elsewhere); `attributes` replace
// columns or add them, so a value of "" makes a present but empty cell.
std::string planetRow(const Attributes& attributes);
// A table document: the rows (or any other nodes) under "root".
std::string table(std::initializer_list<std::string> rows);

// Galaxy 1: 1001 (first) opens 1002. Galaxy 2: 1003, then 1004 (first), which opens 1003.
// 1001 and 1002 each put out 1500000000 and grant the flat tap-damage buffs 501 (1500) and 502 (500);
// 1004 grants 503, +10% spell damage.
std::string twoGalaxyPlanets();

// Writes the buff table (501-503, then `moreBuffRows`), the airship table (11 small, 12 large, 13 middle),
// the given planet and aircraft-template tables, and a settings file with a save key.
void writePlanetTables(const TestEngine& game, std::string_view planets = twoGalaxyPlanets(),
                       std::string_view templates = "<root/>", std::string_view moreBuffRows = "");

// The start-up components the planet table and the progress record need, created in the order they must
// start, after one frame (so every one has started). `beforeHub` adds a test's own components to the
// start-up object just before the hub (the title-rank tables and manager, say).
struct PlanetStartup {
    WriteReadDJsonData& saves;
    PlanentDataMaganer& planets;
    LoadPassedPlanetRecord& record;
    PlayerDataManager& player;
};
PlanetStartup startPlanetStartup(TestEngine& game,
                                 const std::function<void(engine::GameObject&)>& beforeHub = {});

}  // namespace testing_support
