#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/AnalyticsService.h"
#include "state/StartupScene.h"
#include "state/WriteReadDJsonData.h"
#include "support/PlanetTables.h"

namespace rewards_game {

// Airship kinds 15001 (rows 15001, 15002: levels 1 and 2) and 15051 (one level).
inline constexpr std::string_view kAirships = R"(<root>
<row ID="15001" Key="15001" Level="1" Frequency="1" resID="0"/>
<row ID="15002" Key="15001" Level="2" Frequency="1" resID="0"/>
<row ID="15051" Key="15051" Level="1" Frequency="1" resID="0"/>
</root>)";

// Skills: LASER (rows 1001, 1002), NUCLEAR_BOMB (3001, one level), ALLWEAPONDAMUP (2001, 2002).
inline constexpr std::string_view kSkills = R"(<root>
<row ID="1001" Type="1" Level="1" CDTime="10" buffID="0"/>
<row ID="1002" Type="1" Level="2" CDTime="10" buffID="0"/>
<row ID="3001" Type="2" Level="1" CDTime="10" buffID="0"/>
<row ID="2001" Type="20" Level="1" CDTime="10" buffID="0"/>
<row ID="2002" Type="20" Level="2" CDTime="10" buffID="0"/>
</root>)";

// Counselors of planets 1001 (rows 101, 102) and 1002 (row 201).
inline constexpr std::string_view kCounselors = R"(<root>
<row ID="101" Key="1001" Level="1" EFFECT="501"/>
<row ID="102" Key="1001" Level="2" EFFECT="501"/>
<row ID="201" Key="1002" Level="1" EFFECT="501"/>
</root>)";

// 701: a five-minute coin boost; 601-603: the constellations' buffs (603 reads its Chance).
inline constexpr std::string_view kMoreBuffs = R"(
<row ID="601" Type="7" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="1" Number="500"/>
<row ID="602" Type="7" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="1" Number="1000"/>
<row ID="603" Type="7" Function_type="3" Function="3" Duration="0" Chance="2000" Number_type="1" Number="0"/>
<row ID="701" Type="5" Function_type="1" Function="33" Duration="300" Chance="0" Number_type="1" Number="10000"/>
)";

inline constexpr std::string_view kChests = R"(<root>
<row ID="101" Key="0" Type="1" Time="0" Number="5|5" Reward="0"/>
<row ID="201" Key="0" Type="2" Time="0" Number="7" Reward="0"/>
<row ID="301" Key="0" Type="3" Time="600" Number="2|2" Reward="15001|50;15051|50"/>
<row ID="311" Key="-1" Type="3" Time="0" Number="1|1" Reward="15001|50;15051|50"/>
<row ID="801" Key="0" Type="8" Time="900" Number="3|3" Reward="1001|10;2001|10;3001|30"/>
<row ID="901" Key="0" Type="9" Time="900" Number="2|2" Reward="101|10;201|10"/>
<row ID="701" Key="0" Type="7" Time="1800" Number="1|1" Reward="15002"/>
<row ID="9002" Key="0" Type="9" Time="0" Number="1|1" Reward="1|300;2|20;3|1;4|15051;9|9"/>
</root>)";

// Type 4 (planets conquered) rows out of id order; one row each of types 1 (airships) and 2 (skills).
inline constexpr std::string_view kAchievements = R"(<root>
<row id="405" name="a|b|c" icon="i" info="x|y|z" type="4" count="3" reward="1,300"/>
<row id="401" name="a|b|c" icon="i" info="x|y|z" type="4" count="1" reward="3,10"/>
<row id="403" name="a|b|c" icon="i" info="x|y|z" type="4" count="2" reward="2,301"/>
<row id="101" name="a|b|c" icon="i" info="x|y|z" type="1" count="1" reward="1,100"/>
<row id="201" name="a|b|c" icon="i" info="x|y|z" type="2" count="2" reward="1,100"/>
</root>)";

// 11: three escape capsules spared start event 21 (gold); 12: at most 10 inhabitants left start 22
// (diamonds spent, waits 30 s); 13: three transports spared within 60 s start 23.
inline constexpr std::string_view kEventTriggers = R"(<root>
<row ID="11" Type="3" Number="5" Time="0" Action="21"/>
<row ID="12" Type="1" Number="10" Time="0" Action="22"/>
<row ID="13" Type="5" Number="3" Time="60" Action="23"/>
</root>)";
inline constexpr std::string_view kEventActions = R"(<root>
<row ID="21" button_type="1" button_number="500" Action_type="0" Action_number="0" Time="0"/>
<row ID="22" button_type="4" button_number="5" Action_type="0" Action_number="0" Time="30"/>
<row ID="23" button_type="3" button_number="40" Action_type="0" Action_number="0" Time="0"/>
</root>)";

// Constellations needing 3, 5 and 4 fragments.
inline constexpr std::string_view kConstellations = R"(<root>
<row ID="1001" Number="3" Content="601"/>
<row ID="1002" Number="5" Content="602"/>
<row ID="1003" Number="4" Content="603"/>
</root>)";

inline constexpr std::string_view kLogInRewards = R"({"1": {"Type": [1], "Num": [500]},
"7": {"Type": [2, 3], "Num": [100, 301]}})";

inline std::string Planets() {
    using testing_support::planetRow;
    return testing_support::table({
        planetRow({{"ID", "1001"}, {"First", "1"}, {"NextIDs", "1002"}, {"Event_ID", "11|12|13"}}),
        planetRow({{"ID", "1002"}, {"NextIDs", "1003"}}),
        planetRow({{"ID", "1003"}}),
    });
}

// The game's start-up scene over the tiny tables above, on a stepped clock and scripted draws, over a data
// folder that restarts keep.
class RewardsGame {
public:
    RewardsGame() {
        testing_support::writePlanetTables(test, Planets(), "<root/>", kMoreBuffs);
        test.writeAsset("Xml/飞船装备.xml", kAirships);
        test.writeAsset("Xml/技能表.xml", kSkills);
        test.writeAsset("Xml/顾问表.xml", kCounselors);
        test.writeAsset("Xml/宝箱表.xml", kChests);
        test.writeAsset("Xml/成就表.xml", kAchievements);
        test.writeAsset("Xml/事件触发表.xml", kEventTriggers);
        test.writeAsset("Xml/事件行为表.xml", kEventActions);
        test.writeAsset("Xml/图鉴表.xml", kConstellations);
        test.writeAsset("Json/LogInReward.json", kLogInRewards);
        for (const char* table : {"Tyrrak表", "Tyrrak选项表", "导弹资源表"})
            test.writeAsset("Xml/" + std::string(table) + ".xml", "<root/>");
        test.writeAsset("Xml/文本表.xml", "<Root/>");
        for (const char* rules : {"SkillEquip", "CounselorEquip", "AirshipEquip"})
            test.writeAsset("Json/" + std::string(rules) + ".json", "{}");
    }

    // Builds the start-up scene and runs its first frame: every reader and manager has started.
    void start() {
        BuildStartupScene(engine());
        engine().tick(engine::Engine::kHeadlessStep);
    }
    // The game ends and starts anew over the same saves, the device clock `seconds` later.
    void restartAfter(double seconds) {
        const auto at = test.clock().localNow().addSeconds(seconds);
        testing_support::TestEngine::Options options;
        options.start = at;
        test.restart(options);
        start();
    }

    engine::Engine& engine() { return test.engine(); }
    engine::ScriptedRandom& random() { return test.random(); }
    std::optional<std::string> Saved(std::string_view file) {
        return WriteReadDJsonData::_instance->LoadJsonFromFile(file);
    }
    // The label maps of the analytics events with this id, in order.
    std::vector<nlohmann::json> Labels(std::string_view id) {
        std::vector<nlohmann::json> labels;
        std::istringstream file(engine().dataFolder().read(JsonLinesAnalytics::kFileName).value_or(""));
        for (std::string line; std::getline(file, line);) {
            const auto json = nlohmann::json::parse(line);
            if (json.value("event", "") == id) labels.push_back(json.at("labels"));
        }
        return labels;
    }

    engine::LogCapture log;
    testing_support::TestEngine test;
};

}  // namespace rewards_game
