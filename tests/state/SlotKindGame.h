#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/AnalyticsService.h"
#include "platform/SDKFuc.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/WriteReadDJsonData.h"
#include "support/PlanetTables.h"

namespace slot_kinds {

// A collection in a small start-up (analytics, save service, planets, progress record, the
// collection's own components, hub) over one data folder that restarts keep. Planets 1001 to 1004 can be
// conquered.
class StartupGame {
public:
    using AddComponents = std::function<void(engine::GameObject&)>;

    // `writeTables` writes the collection's tables; `addComponents` adds its readers and managers to the
    // start-up object, just before the hub.
    StartupGame(const std::function<void(const testing_support::TestEngine&)>& writeTables,
                AddComponents addComponents)
        : addComponents_(std::move(addComponents)) {
        testing_support::writePlanetTables(test);
        writeTables(test);
        start();
    }
    void restart() {
        test.restart();
        start();
    }

    PlayerDataManager& player() { return startup_->player; }
    void Conquer(int count) {
        const int passed = static_cast<int>(startup_->record.passedPlanetList.size());
        for (int i = passed; i < passed + count; ++i)
            startup_->record.UpdatePassedPlanet(std::to_string(1001 + i));
    }
    int Pref(std::string_view key) { return test.engine().prefs().getInt(key); }
    std::optional<std::string> Saved(std::string_view file) { return startup_->saves.LoadJsonFromFile(file); }
    // The texts of the "SAVE DATA:" lines logged so far.
    std::vector<std::string> SavesLogged() const { return log.after("SAVE DATA:"); }
    // The label maps of the analytics events with this id, in order.
    std::vector<nlohmann::json> Labels(std::string_view id) {
        std::vector<nlohmann::json> labels;
        std::istringstream file(test.engine().dataFolder().read(JsonLinesAnalytics::kFileName).value_or(""));
        for (std::string line; std::getline(file, line);) {
            const auto json = nlohmann::json::parse(line);
            if (json.value("event", "") == id) labels.push_back(json.at("labels"));
        }
        return labels;
    }
    // Clears the log and the analytics file: what follows is what the next steps did.
    void Forget() {
        log.clear();
        test.engine().dataFolder().write(JsonLinesAnalytics::kFileName, "");
    }

    engine::LogCapture log;
    testing_support::TestEngine test;

private:
    void start() {
        test.engine().createObject("SDKFuc").addComponent<SDKFuc>();
        startup_.emplace(testing_support::startPlanetStartup(test, addComponents_));
    }
    AddComponents addComponents_;
    std::optional<testing_support::PlanetStartup> startup_;
};

// One analytics label map.
inline nlohmann::json Label(const std::map<std::string, std::string>& labels) {
    return labels;
}

}  // namespace slot_kinds
