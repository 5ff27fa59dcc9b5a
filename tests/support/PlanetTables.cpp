/*
 * Builds the small XML tables that the planet tests run on and starts the components that read
 * them. A test makes rows with planetRow and table, writes them with writePlanetTables and then
 * calls startPlanetStartup; in that order, because the components read the files when they start.
 * The row builders put text together without escaping it, so values must not contain quotes or
 * other XML markup.
 */
#include "support/PlanetTables.h"

#include <algorithm>
#include <vector>

#include "data/PlanentDataMaganer.h"
#include "data/ReadAirshipData.h"
#include "data/ReadBuffData.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/WriteReadDJsonData.h"

namespace testing_support {

namespace {

// Rows without a root element, because writePlanetTables adds a test's own rows behind them before
// closing the table. Number_type 2 is a flat amount; type 1 is a share of 10000, so 1000 means
// 10%.
constexpr std::string_view kBuffRows = R"(
<row ID="501" Type="1" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="2" Number="1500"/>
<row ID="502" Type="1" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="2" Number="500"/>
<row ID="503" Type="1" Function_type="1" Function="2" Duration="0" Chance="0" Number_type="1" Number="1000"/>
)";

constexpr std::string_view kAirships = R"(<root>
<row ID="11" Size="0"/>
<row ID="12" Size="2"/>
<row ID="13" Size="1"/>
</root>)";

constexpr std::string_view kSaveSettings = R"({"saveKey": "0123456789abcdefghijklmnopqrstuv"})";

}  // namespace

std::string planetRow(const Attributes& attributes) {
    Attributes cells = {
        {"ID", "1001"},
        {"Galaxy", "1"},
        {"HP", "100"},
        {"Profit", "0"},
        {"PeopleNumber", "0"},
        {"Output", "0"},
        {"effect", "0"},
        {"Box", "0"},
        {"First", "0"},
        {"AirShip_CD", "0"},
        {"AirShipGroup_CD", "0"},
        {"AirShipGroup_Number", "1|3"},
        {"WarShip_CD", "0"},
        {"TransportShip_CD", "0"},
        {"NextID", "0"},
        {"Planet_over", "0"},
        {"Event_ID", "0"},
    };
    // A known column keeps its place and gets the new value; an unknown one such as NextIDs goes
    // to the end. When a name is given twice, the later value wins.
    for (const auto& [name, value] : attributes) {
        const auto cell = std::ranges::find(cells, name, &Attributes::value_type::first);
        if (cell == cells.end())
            cells.emplace_back(name, value);
        else
            cell->second = value;
    }
    // The cells are views into the caller's strings, which need to live only until this text is
    // built. A temporary such as std::to_string(id) in the argument is therefore fine.
    std::string row = "<row";
    for (const auto& [name, value] : cells)
        row += " " + std::string(name) + "=\"" + std::string(value) + "\"";
    return row + "/>";
}

std::string table(std::initializer_list<std::string> rows) {
    std::string text = "<root>\n";
    for (const auto& row : rows) text += row + "\n";
    return text + "</root>";
}

std::string twoGalaxyPlanets() {
    return table({
        planetRow({{"ID", "1001"},
                   {"First", "1"},
                   {"NextIDs", "1002"},
                   {"Output", "1500000000"},
                   {"effect", "501"}}),
        planetRow({{"ID", "1002"}, {"Output", "1500000000"}, {"effect", "502"}}),
        planetRow({{"ID", "1003"}, {"Galaxy", "2"}}),
        planetRow({{"ID", "1004"}, {"Galaxy", "2"}, {"First", "1"}, {"NextIDs", "1003"}, {"effect", "503"}}),
    });
}

void writePlanetTables(const TestEngine& game, std::string_view planets, std::string_view templates,
                       std::string_view moreBuffRows) {
    game.writeAsset("Xml/Buff表.xml",
                    "<root>" + std::string(kBuffRows) + std::string(moreBuffRows) + "</root>");
    game.writeAsset("Xml/飞船表.xml", kAirships);
    game.writeAsset("Xml/星球表.xml", planets);
    game.writeAsset("Xml/飞机预制体.xml", templates);
    game.writeAsset("Settings/save.json", kSaveSettings);
}

PlanetStartup startPlanetStartup(TestEngine& game,
                                 const std::function<void(engine::GameObject&)>& beforeHub) {
    auto& startup = game.engine().createObject("Startup");
    auto& saves = startup.addComponent<WriteReadDJsonData>();
    startup.addComponent<ReadBuffData>();
    startup.addComponent<ReadAirshipData>();
    auto& planets = startup.addComponent<PlanentDataMaganer>();
    auto& record = startup.addComponent<LoadPassedPlanetRecord>();
    // The hook is optional; calling an empty std::function would throw.
    if (beforeHub) beforeHub(startup);
    auto& player = startup.addComponent<PlayerDataManager>();
    // This one frame starts the components added above, so they are ready when the references are
    // returned. The engine owns them, and a restart leaves the references dangling.
    game.engine().tick(engine::Engine::kHeadlessStep);
    return {saves, planets, record, player};
}

}  // namespace testing_support
