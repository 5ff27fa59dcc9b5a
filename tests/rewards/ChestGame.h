#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "battle/PlanetView.h"
#include "battle/Transporter.h"
#include "data/ReadAirshipData.h"
#include "engine/core/Engine.h"
#include "rewards/BoxList.h"
#include "rewards/BoxMaskControl.h"
#include "rewards/BoxPlaneList.h"
#include "state/PlayerDataManager.h"
#include "state/ReadChestManage.h"
#include "state/RewardsGame.h"
#include "state/StartupScene.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIScene.h"

namespace chest_game {

// What the one ad unit of the first network does when a video is asked for; the second network has none.
enum class Video { Watched, ClosedEarly, NoAd };

// The airships of the rewards tables and a transport (61) that drops gold chest 101 when shot down.
// The rewards chests and a double-gold chest (401) that lasts the five minutes of boost 701.
inline std::string Chests() {
    std::string chests(rewards_game::kChests);
    chests.insert(chests.rfind("</root>"),
                  R"(<row ID="401" Key="0" Type="4" Time="0" Number="1" Reward="701"/>
)");
    return chests;
}

inline constexpr std::string_view kShips = R"(<root>
<row ID="11" Size="0"/>
<row ID="61" Key="Cargo" Type="6" HP="30" Profit="40" Size="1" ChestID="101|1"/>
</root>)";

// Airship kind 15001 at levels 1 (free) and 2 (5 diamonds), kind 15051 at level 1.
inline constexpr std::string_view kAirshipLevels = R"(<root>
<row ID="15001" Key="15001" Level="1" Frequency="1" Diamonds="0" resID="0"/>
<row ID="15002" Key="15001" Level="2" Frequency="1" Diamonds="5" resID="0"/>
<row ID="15051" Key="15051" Level="1" Frequency="1" Diamonds="0" resID="0"/>
</root>)";

// The main scene over the rewards tables, with one ad unit that answers as `video` says, over a data
// folder that restarts keep.
class ChestGame {
public:
    explicit ChestGame(Video video = Video::Watched) {
        rewards.test.writeAsset("Xml/飞船表.xml", kShips);
        rewards.test.writeAsset("Xml/飞船装备.xml", kAirshipLevels);
        rewards.test.writeAsset("Xml/宝箱表.xml", Chests());
        rewards.test.writeAsset("Prefab/AirShip/Cargo.json", R"({"children": [{"name": "HP"}]})");
        rewards.test.writeAsset("StreamingAssets/Ads_new.android", R"({"adsList": [
            {"platform": 1, "adIdList": [{"adId": "unit", "loadingTime": 5}]},
            {"platform": 2, "adIdList": [{"adId": "none"}]}]})");
        const char* load = video == Video::NoAd ? "failed" : "loaded";
        const char* show = video == Video::ClosedEarly ? "closedEarly" : "watched";
        rewards.test.writeAsset("Settings/AdNetworks.json", std::string(R"({"first": {"unit": {"load": ")") +
                                                                load + R"(", "delay": 0.5, "show": ")" +
                                                                show + R"(", "showTime": 1}},
                                        "second": {"none": {"load": "failed", "delay": 0.5}}})");
    }

    // Starts the game and plays until the main scene runs.
    void startToMain() {
        RegisterGameScenes(engine());
        engine().loadScene("StartScene");
        run(2.5);
        ASSERT_EQ(engine().activeScene(), "MainScene");
    }
    // The game ends and starts anew over the same saves, `seconds` of device time later.
    void restartAfter(double seconds) {
        testing_support::TestEngine::Options options;
        options.start = rewards.test.clock().localNow().addSeconds(seconds);
        rewards.test.restart(options);
        startToMain();
    }

    // A transport of the planet under attack, shot down where it is.
    void shootDownTransport() {
        const AirShipDataStruct* row = ReadAirshipData::_instance->SelectAirshipDataWithID(61);
        ASSERT_TRUE(row);
        engine::GameObject* object = engine().instantiate("Prefab/AirShip/Cargo", glm::vec3(2, 3, 0));
        ASSERT_TRUE(object);
        auto& ship = object->addComponent<Transporter>();
        ship.InitAirShip(*row, &PlanetView::_Instance->gameObject());
        run(0.05);
        ship.TakeDamage(1000, 0, nullptr, glm::vec3(0.0f), {});
    }

    void run(double seconds) { engine().runFor(seconds); }
    engine::Engine& engine() { return rewards.engine(); }
    MainWindow_UI& window() { return *MainWindow_UI::_MainWindow_UI; }
    BoxMaskControl& mask() { return *BoxMaskControl::Main(); }
    UIScene& scene() { return *UIScene::_instence; }
    PlayerDataManager& hub() { return *PlayerDataManager::_instance; }
    std::vector<ChestData>& owned() { return ReadChestManage::_instance->_chest_list; }

    // The icon of an owned chest, or null.
    BoxList* icon(int64_t onceId) {
        for (const BoxStrut& entry : window().boxlist)
            if (entry._chestData.OnceID == onceId) return engine::componentOf<BoxList>(entry.Clone_Obj);
        return nullptr;
    }
    // Presses the chest's icon: its pop-up opens.
    BoxPlaneList* open(int64_t onceId) {
        BoxList* chest = icon(onceId);
        if (!chest) return nullptr;
        chest->OpenBox();
        return mask().BoxPlane ? mask().BoxPlane->getComponent<BoxPlaneList>() : nullptr;
    }
    // A chest of the table row made and queued as the game does for a drop, once its flight has landed;
    // its OnceID, 0 when none was queued.
    int64_t queue(int chestId) {
        const size_t before = owned().size();
        ReadChestManage::_instance->AddBoxAct(chestId);
        run(3);
        EXPECT_EQ(owned().size(), before + 1) << "chest " << chestId << " was not queued";
        return owned().size() > before ? owned().back().OnceID : 0;
    }

    rewards_game::RewardsGame rewards;
};

}  // namespace chest_game
