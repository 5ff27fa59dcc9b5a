#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "battle/GLayer.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "battle/WaypointPath.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "engine/scene/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/physics/SphereCollider.h"
#include "platform/AnalyticsService.h"
#include "platform/SDKFuc.h"
#include "rewards/ConquerFailed.h"
#include "rewards/DistanceResult.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "support/PlanetTables.h"
#include "tutorial/Guide.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

namespace stage_scene {

using testing_support::planetRow;

// Each planet has 600 hull; the layered ones hold layers of 1000.
//  1001: 2 layers; it would fly for 30 s, but the first planet never flies in.
//  1002: 2 layers, a 25 s approach, Profit 100, a 60 s conquest.
//  1003: 2 layers worth 50 gold each, no approach, a 60 s conquest.
//  1004: no layers, no approach, a 60 s conquest.       1005: 1 layer, a 4 s approach.
//  1006: 3 layers without strength.                        1007: 1 layer, a negative flight time.
//  1008: 1 layer, no approach, no time limit.            1009: grants +50% conquest time once passed.
//  1010: 5 layers, no approach.
inline std::string Planets() {
    const auto layered = [](const char* id,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> more) {
        testing_support::Attributes cells{
            {"ID", id}, {"HP", "600"}, {"Shield", "1000"}, {"ShieldLevel", "2"}};
        cells.insert(cells.end(), more.begin(), more.end());
        return planetRow(cells);
    };
    return testing_support::table({
        layered("1001", {{"First", "1"}, {"FlightTime", "30"}}),
        layered("1002", {{"FlightTime", "25"}, {"Profit", "100"}, {"LastStageTimeMax", "60"}}),
        layered("1003", {{"ShieldProfit", "50"}, {"LastStageTimeMax", "60"}}),
        planetRow({{"ID", "1004"}, {"HP", "600"}, {"LastStageTimeMax", "60"}}),
        layered("1005", {{"ShieldLevel", "1"}, {"FlightTime", "4"}}),
        layered("1006", {{"Shield", "0"}, {"ShieldLevel", "3"}}),
        layered("1007", {{"ShieldLevel", "1"}, {"FlightTime", "-3"}}),
        layered("1008", {{"ShieldLevel", "1"}}),
        planetRow({{"ID", "1009"}, {"effect", "601"}}),
        layered("1010", {{"ShieldLevel", "5"}, {"LastStageTimeMax", "60"}}),
    });
}

inline constexpr std::string_view kConquerTimeBuff =
    R"(<row ID="601" Type="1" Function_type="1" Function="27" Duration="0" Chance="0" Number_type="1" Number="5000"/>)";

// Row 1001 is the tutorial's guide ship; it neither flies nor fires on its own.
inline constexpr std::string_view kAirships = R"(<root>
<row ID="1001" Key="Guide" Type="2" HP="30" Profit="10" Size="0" speed="4" Atkmodle="0"/>
</root>)";

inline constexpr std::string_view kPlanetModel =
    R"({"layer": 10, "components": [{"kind": "SphereCollider", "radius": 4.5}]})";

struct Options {
    std::vector<std::string> passed;  // planets conquered before the test
    bool guideShipModel = true;       // the guide ship's template exists
    // A test's own planet rows (from id 1011 on), buff rows, airship table and aircraft templates.
    std::vector<std::string> morePlanets;
    std::string moreBuffs;
    std::string_view airships = kAirships;
    std::string_view templates = "<root/>";
};

// The battle pieces the stage flow talks to: the camera rig at the origin looking along +Z, the content
// registry with one authored path, the planet with its shield and approach effect, the player's ship (its
// own battle start left out: the tests start the planets), the stage display, the flight summary, the
// conquest-failed window, the tutorial and the analytics hub, over the start-up managers and tiny tables.
class StageScene {
public:
    static constexpr double kFrame = 0.05;

    explicit StageScene(const Options& options = {}) {
        std::string planets = Planets();
        std::string rows;
        for (const auto& row : options.morePlanets) rows += row;
        planets.insert(planets.rfind("</root>"), rows);
        testing_support::writePlanetTables(t, planets, options.templates,
                                           std::string(kConquerTimeBuff) + options.moreBuffs);
        t.writeAsset("Xml/飞船表.xml", options.airships);
        for (int id = 1001; id <= 1020; ++id)
            t.writeAsset("Prefab/Planet/" + std::to_string(id) + ".json", kPlanetModel);
        if (options.guideShipModel)
            t.writeAsset("Prefab/AirShip/Guide.json", R"({"children": [{"name": "HP"}]})");

        engine::Engine& e = t.engine();
        e.createObject("SDKFuc").addComponent<SDKFuc>();
        startup.emplace(testing_support::startPlanetStartup(t));
        for (const auto& id : options.passed) startup->record.UpdatePassedPlanet(id);

        BuildRig(e);
        BuildWindows(e);
        BuildPlanet(e);
        e.tick(engine::Engine::kHeadlessStep);
    }

    engine::Engine& engine() { return t.engine(); }
    // Long conquests are waited out in frames of 0.05 s.
    void Run(double seconds) { t.engine().runFor(seconds, kFrame); }
    // As the battle start does it: the planet in use, then its set-up.
    void StartPlanet(int id, int last = 0) {
        startup->planets.SetUsedPlanetData(id);
        planet->InitPlanet(id, last);
    }
    float Z() const { return planetObject->transform().position().z; }
    int64_t Gold() const { return PlayerDataManager::_instance->GoldCoin; }

    std::vector<nlohmann::json> Analytics() {
        std::vector<nlohmann::json> lines;
        std::istringstream file(t.engine().dataFolder().read(JsonLinesAnalytics::kFileName).value_or(""));
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    bool Reported(const nlohmann::json& line) {
        const auto lines = Analytics();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    testing_support::TestEngine t;
    std::optional<testing_support::PlanetStartup> startup;
    PlanetView* planet = nullptr;
    engine::GameObject* planetObject = nullptr;
    engine::GameObject* shield = nullptr;
    engine::GameObject* approachEffect = nullptr;
    Player* player = nullptr;
    DistanceResult* summary = nullptr;
    engine::Button* summaryClose = nullptr;
    ConquerFailed* failedWindow = nullptr;
    Guide* guide = nullptr;

private:
    void BuildRig(engine::Engine& e) {
        engine::GameObject& rig = e.createObject("MainCamera");
        rig.setTag("MainCamera");
        rig.addComponent<engine::Camera>().fieldOfView = 60.0f;
        rig.addComponent<MainCamera>();

        engine::GameObject& content = e.createObject("GameContent");
        content.setActive(false);
        engine::GameObject& paths = e.createObject("toPlayergo", &content);
        e.createObject("Path", &paths).addComponent<WaypointPath>().waypoints = {
            {0, 5, 100}, {0, 3, 60}, {0, 0, 20}, {0, -5, 0}};
        content.addComponent<GameContent>().toPlayergo = paths.handle();
        content.setActive(true);

        engine::GameObject& ship = e.createObject("PLAYER");
        ship.layer = GLayer::Player;
        player = &ship.addComponent<Player>();
        player->setEnabled(false);
    }

    void BuildWindows(engine::Engine& e) {
        engine::GameObject& canvas = e.createObject("Canvas");
        canvas.addComponent<engine::Animator>();
        e.createObject("MainWindow_UI").addComponent<MainWindow_UI>().Canvas_An = canvas.handle();
        e.createObject("UIScene").addComponent<UIScene>();
        // Disabled: the stage display follows the stages without its widgets' refresh and autosave, the
        // main screen's flow without its start-up.
        e.createObject("StageManager", &canvas).addComponent<StageManager>().setEnabled(false);
        e.createObject("UIManagerData").addComponent<UIManagerData>().setEnabled(false);

        engine::GameObject& summaryObject = e.createObject("DistanceResult", &canvas);
        summary = &summaryObject.addComponent<DistanceResult>();
        engine::GameObject& summaryPanel = e.createObject("Panel", &summaryObject);
        engine::GameObject& close = e.createObject("CloseBtn", &summaryPanel);
        summaryClose = &close.addComponent<engine::Button>();
        summary->Panel = summaryPanel.handle();
        summary->CloseBtn = close.handle();
        summaryPanel.setActive(false);

        engine::GameObject& failedObject = e.createObject("ConquerFailed", &canvas);
        failedObject.addComponent<engine::Animator>();
        failedWindow = &failedObject.addComponent<ConquerFailed>();

        guide = &e.createObject("Guide").addComponent<Guide>();
    }

    void BuildPlanet(engine::Engine& e) {
        engine::GameObject& object = e.createObject("Planet");
        object.setActive(false);
        object.layer = GLayer::Planet;
        object.transform().setLocalPosition({0.0f, 0.0f, 40.0f});
        shield = &e.createObject("Shield", &object);
        shield->layer = GLayer::Shield;
        shield->addComponent<engine::SphereCollider>().radius = PlanetView::ShiledRadius;
        approachEffect = &e.createObject("FirstEndPS", &object);
        approachEffect->addComponent<engine::ParticleSystem>();
        approachEffect->setActive(false);
        planet = &object.addComponent<PlanetView>();
        planet->Shield = shield->handle();
        planet->ShieldScript = shield->handle();
        planet->FirstEndPS = approachEffect->handle();
        object.setActive(true);
        planetObject = &object;
    }
};

inline nlohmann::json Event(const char* id, const char* label, const std::string& value) {
    return {{"event", id}, {"labels", {{label, value}}}};
}
inline nlohmann::json Level(int id, const char* status) {
    return {{"level", std::to_string(id)}, {"status", status}};
}

}  // namespace stage_scene
