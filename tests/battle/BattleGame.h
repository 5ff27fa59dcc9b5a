#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "data/PlanentDataMaganer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/Preferences.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/StartupScene.h"
#include "support/PlanetTables.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIScene.h"

namespace battle_game {

// Galaxy 1 is a chain 1001 (first) -> 1002 -> 1003 -> 1004 -> 1005; galaxy 2 opens with 1006.
// 1001: three layers of 1000 and a 60 s conquest; 1002: no shields; the others: one layer of 500.
inline std::string Planets() {
    using testing_support::planetRow;
    return testing_support::table({
        planetRow({{"ID", "1001"},
                   {"First", "1"},
                   {"NextIDs", "1002"},
                   {"HP", "5000"},
                   {"Shield", "1000"},
                   {"ShieldLevel", "3"},
                   {"LastStageTimeMax", "60"}}),
        planetRow({{"ID", "1002"}, {"NextIDs", "1003"}, {"HP", "5000"}, {"FlightTime", "30"}}),
        planetRow(
            {{"ID", "1003"}, {"NextIDs", "1004"}, {"HP", "5000"}, {"Shield", "500"}, {"ShieldLevel", "1"}}),
        planetRow(
            {{"ID", "1004"}, {"NextIDs", "1005"}, {"HP", "5000"}, {"Shield", "500"}, {"ShieldLevel", "1"}}),
        planetRow({{"ID", "1005"}, {"HP", "5000"}, {"Shield", "500"}, {"ShieldLevel", "1"}}),
        planetRow({{"ID", "1006"}, {"Galaxy", "2"}, {"First", "1"}, {"HP", "5000"}}),
    });
}

inline constexpr std::string_view kTexts = R"(<Root><Stage>
<row ID="jumpStage" Chinese="跳过护盾" English="Skip shields"/>
<row ID="distance" Chinese="距离" English="Distance"/>
<row ID="shield" Chinese="护盾" English="Shield"/>
<row ID="soldier" Chinese="居民" English="Inhabitants"/>
</Stage><Lost>
<row ID="string_1" Chinese="一" English="Tip 1"/><row ID="string_2" Chinese="二" English="Tip 2"/>
<row ID="string_3" Chinese="三" English="Tip 3"/><row ID="string_4" Chinese="四" English="Tip 4"/>
<row ID="string_5" Chinese="五" English="Tip 5"/>
</Lost><UI>
<row ID="to_next_plant" Chinese="前往下一个星球" English="Next planet"/>
</UI></Root>)";

inline testing_support::TestEngine::Options InLanguage(engine::SystemLanguage language) {
    testing_support::TestEngine::Options options;
    options.language = language;
    return options;
}

// The game's real start-up and main scenes over tiny tables, on a stepped clock and a data folder that
// restarts keep. Preferences set before start() are what the game finds.
class BattleGame {
public:
    explicit BattleGame(engine::SystemLanguage language = engine::SystemLanguage::English)
        : test(InLanguage(language)) {
        testing_support::writePlanetTables(test, Planets());
        for (const char* table : {"技能表", "顾问表", "Tyrrak表", "Tyrrak选项表", "飞船装备", "导弹资源表"})
            test.writeAsset("Xml/" + std::string(table) + ".xml", "<root/>");
        test.writeAsset("Xml/文本表.xml", kTexts);
        for (const char* rules : {"SkillEquip", "CounselorEquip", "AirshipEquip"})
            test.writeAsset("Json/" + std::string(rules) + ".json", "{}");
    }

    // Plays from the start-up scene until the main scene has started: the ship has begun the battle.
    void start() {
        RegisterGameScenes(engine());
        engine().loadScene("StartScene");
        engine().runFor(2.0);  // the hub loads the main scene
        frame();               // whose components start
        ASSERT_EQ(engine().activeScene(), "MainScene");
        ASSERT_TRUE(Player::instance && Player::instance->hasStarted());
    }
    // A game whose first run is over, on `planet` in use (0: none), with `stageData` saved.
    void startOn(int planet, std::string_view stageData = "") {
        prefs().setInt("FirstGame", 1);
        if (planet != 0) prefs().setString("CurrentPlanetID", std::to_string(planet));
        if (!stageData.empty()) prefs().setString("StageData", stageData);
        start();
    }
    // The game ends and starts again over the same saves, the device clock `seconds` later.
    void restartAfter(double seconds) {
        testing_support::TestEngine::Options options;
        options.start = test.clock().localNow().addSeconds(seconds);
        test.restart(options);
        start();
    }
    void run(double seconds) { engine().runFor(seconds); }
    void frame() { engine().tick(engine::Engine::kHeadlessStep); }

    engine::Engine& engine() { return test.engine(); }
    engine::Preferences& prefs() { return engine().prefs(); }
    PlanentDataMaganer& planets() { return *PlanentDataMaganer::_instance; }
    int planetInUse() { return planets().used_planet_data->ID; }
    StageManager& display() { return *StageManager::_instance; }
    PlanetView& planet() { return *PlanetView::_Instance; }
    Player& ship() { return *Player::instance; }
    engine::Animator& bottomBar() {
        return *engine::componentOf<engine::Animator>(UIScene::_instence->bottomGO);
    }
    engine::Animator& canvas() {
        return *engine::componentOf<engine::Animator>(MainWindow_UI::_MainWindow_UI->Canvas_An);
    }

    engine::LogCapture log;
    testing_support::TestEngine test;
};

inline std::string TextOf(const engine::ObjectHandle& handle) {
    const auto* text = engine::componentOf<engine::Text>(handle);
    return text ? text->text : "(no text)";
}

inline float FillOf(const engine::ObjectHandle& handle) {
    const auto* image = engine::componentOf<engine::Image>(handle);
    return image ? image->fillAmount() : -1.0f;
}

inline bool Shown(const engine::ObjectHandle& handle) {
    return handle && handle->activeSelf();
}

}  // namespace battle_game
