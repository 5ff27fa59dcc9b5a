#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlanentDataMaganer.h"
#include "engine/widgets/Button.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Text.h"
#include "rewards/BoxPlaneList.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/StartupScene.h"
#include "support/PlanetTables.h"
#include "ui/UIManagerData.h"
#include "ui/UIScene.h"

namespace player_data {

// A Saturday morning.
inline const engine::DateTime kMorning = engine::DateTime::fromCivil(2026, 3, 14, 9, 0, 0);

// 504: +50% coin gain; 505: +10% occupation earnings; 506: +5000 flat occupation earnings.
inline constexpr std::string_view kBuffRows = R"(
<row ID="504" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="1" Number="5000"/>
<row ID="505" Type="1" Function_type="1" Function="9" Duration="0" Chance="0" Number_type="1" Number="1000"/>
<row ID="506" Type="1" Function_type="1" Function="9" Duration="0" Chance="0" Number_type="2" Number="5000"/>
)";

// With 1002 and 1003 passed, a minute of occupation earns f = (120 + 5000) x 1.1 = 5632: an online tick pays
// trunc(f / 3) = 1877, an offline minute f / 2 = 2816.
inline constexpr int64_t kOnlineTick = 1877;

// Galaxy 1: 1001 (first; opens 1002 and 1003) raises coin gains by half; 1002 puts out 120 with +10%
// occupation earnings; 1003 adds a flat 5000 of them.
inline std::string Planets() {
    using testing_support::planetRow;
    return testing_support::table({
        planetRow({{"ID", "1001"}, {"First", "1"}, {"NextIDs", "1002|1003"}, {"effect", "504"}}),
        planetRow({{"ID", "1002"}, {"Output", "120"}, {"effect", "505"}}),
        planetRow({{"ID", "1003"}, {"effect", "506"}}),
    });
}

inline testing_support::TestEngine::Options StartingAt(engine::DateTime start) {
    testing_support::TestEngine::Options options;
    options.start = start;
    return options;
}

// The game's real start-up scene over tiny tables, on a stepped clock and a fresh data folder that
// restarts keep. Preferences set before start() are what the hub finds.
class PlayerGame {
public:
    explicit PlayerGame(engine::DateTime start = kMorning) : test(StartingAt(start)) {
        testing_support::writePlanetTables(test, Planets(), "<root/>", kBuffRows);
        // The other readers of the start-up scene, empty.
        for (const char* table : {"技能表", "顾问表", "Tyrrak表", "Tyrrak选项表", "飞船装备", "导弹资源表"})
            test.writeAsset("Xml/" + std::string(table) + ".xml", "<root/>");
        test.writeAsset("Xml/文本表.xml", "<Root/>");
        for (const char* rules : {"SkillEquip", "CounselorEquip", "AirshipEquip"})
            test.writeAsset("Json/" + std::string(rules) + ".json", "{}");
    }

    // Builds the start-up scene as the app does and runs its first frame: the hub has started.
    void start() {
        RegisterGameScenes(engine());
        engine().loadScene("StartScene");
        engine().tick(engine::Engine::kHeadlessStep);
    }
    // Starts and plays on until the main scene (loaded 2 s after the hub is created) has started.
    void startToMain() {
        start();
        run(2.0);
        EXPECT_EQ(engine().activeScene(), "MainScene");
        EXPECT_TRUE(UIManagerData::Instence && UIManagerData::Instence->hasStarted());
    }
    // Ends the run and starts the game anew over the same saves, with the device clock at `at`; call a
    // start function next.
    void restartAt(engine::DateTime at) { test.restart(StartingAt(at)); }

    void run(double seconds) { engine().runFor(seconds); }
    // The app goes to the background for `seconds` of device time and comes back.
    void goAway(double seconds) {
        engine().setApplicationPaused(true);
        test.clock().advance(seconds);
        engine().setApplicationPaused(false);
    }
    // Makes the hub's last offline stamp `seconds` ago, on a whole second of the device clock.
    void stampedAgo(double seconds) {
        const engine::DateTime now = engine::DateTime{test.clock().localNow().millis / 1000 * 1000};
        test.clock().setLocal(now);
        hub().offline_time = now.addSeconds(-seconds).toText();
    }
    void conquer(std::initializer_list<const char*> ids) {
        for (const char* id : ids) LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(id);
    }

    engine::Engine& engine() { return test.engine(); }
    engine::Preferences& prefs() { return engine().prefs(); }
    PlayerDataManager& hub() { return *PlayerDataManager::_instance; }
    PlanentDataMaganer& planets() { return *PlanentDataMaganer::_instance; }
    UIScene& scene() { return *UIScene::_instence; }
    int64_t today() { return test.clock().localNow().dayNumber(); }

    engine::LogCapture log;
    testing_support::TestEngine test;
};

inline std::string TextOf(const engine::ObjectHandle& handle) {
    const auto* text = engine::componentOf<engine::Text>(handle);
    return text ? text->text : "(no text)";
}

// The floating gold texts shown now: the active copies under the gold-change parent.
inline std::vector<engine::GameObject*> FloatingTexts(UIScene& scene) {
    std::vector<engine::GameObject*> copies;
    for (auto* child : scene.ChangeGoldParent->children())
        if (child != scene.ChangeGoldText.get() && !child->isDestroyed() && child->activeSelf())
            copies.push_back(child);
    return copies;
}

inline BoxPlaneList& OfflinePopup(UIScene& scene) {
    return *scene.OfflinePlane->getComponent<BoxPlaneList>();
}

// Presses the offline pop-up's collect button; false when it could not be pressed.
inline bool Collect(UIScene& scene) {
    return engine::componentOf<engine::Button>(OfflinePopup(scene).Comfire)->click();
}

}  // namespace player_data
