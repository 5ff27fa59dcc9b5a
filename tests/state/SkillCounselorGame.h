#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnalyticsService.h"
#include "state/PlayerDataGame.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/WriteReadDJsonData.h"

namespace skill_counselor {

using Json = nlohmann::json;

// Skills, in table order: LASER (1) levels 1-3, cool-downs 30, 30, 20 s; NUCLEAR_BOMB (2), golden, one
// level, 60 s; DOUBLE_ATK (3) levels 1-5, 10 s. Rows 2001, 3021 and 4001 belong to the tutorial set.
inline constexpr std::string_view kSkills = R"(<root>
<row ID="2001" Type="1" Level="1" Type2="1" CDTime="30" buffID="0"/>
<row ID="2002" Type="1" Level="2" Type2="1" CDTime="30" buffID="0"/>
<row ID="2003" Type="1" Level="3" Type2="1" CDTime="20" buffID="0"/>
<row ID="3021" Type="2" Level="1" Type2="4" CDTime="60" buffID="0"/>
<row ID="4001" Type="3" Level="1" Type2="2" CDTime="10" buffID="0"/>
<row ID="4002" Type="3" Level="2" Type2="2" CDTime="10" buffID="0"/>
<row ID="4003" Type="3" Level="3" Type2="2" CDTime="10" buffID="0"/>
<row ID="4004" Type="3" Level="4" Type2="2" CDTime="10" buffID="0"/>
<row ID="4005" Type="3" Level="5" Type2="2" CDTime="10" buffID="0"/>
</root>)";

// Counselors: 1002 levels 1-2 (+100% then +200% coin gain); 1003 golden (+5000 flat coin gain); 1004's buff
// row 799 is missing; 1005 +25% coin gain; 1006's buff has a Number_type that adds nothing.
inline constexpr std::string_view kCounselors = R"(<root>
<row ID="5001" Key="1002" Level="1" Type="1" EFFECT="701"/>
<row ID="5002" Key="1002" Level="2" Type="1" EFFECT="702"/>
<row ID="5011" Key="1003" Level="1" Type="4" EFFECT="703"/>
<row ID="5021" Key="1004" Level="1" Type="2" EFFECT="799"/>
<row ID="5031" Key="1005" Level="1" Type="3" EFFECT="704"/>
<row ID="5041" Key="1006" Level="1" Type="1" EFFECT="705"/>
</root>)";

inline constexpr std::string_view kCounselorBuffs = R"(
<row ID="701" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="1" Number="10000"/>
<row ID="702" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="1" Number="20000"/>
<row ID="703" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="2" Number="5000"/>
<row ID="704" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="1" Number="2500"/>
<row ID="705" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="3" Number="2500"/>
)";

// Slot 0 is open; slot 1 costs 50 diamonds; slot 2 opens with the second planet passed.
inline constexpr std::string_view kSkillSlots = R"({"0": {"open": 1, "costType": 2, "costNum": 0},
    "1": {"open": 0, "costType": 2, "costNum": 50}, "2": {"open": 0, "costType": 3, "costNum": 2}})";
// Slots 0 and 1 are open; slot 2 opens with the second planet passed; slot 3 costs 100 diamonds.
inline constexpr std::string_view kCounselorSlots = R"({"0": {"open": 1, "costType": 2, "costNum": 0},
    "1": {"open": 1, "costType": 2, "costNum": 0}, "2": {"open": 0, "costType": 3, "costNum": 2},
    "3": {"open": 0, "costType": 2, "costNum": 100}})";

// The game's own start-up scene with the tables above, on a stepped clock and a data folder that restarts
// keep. Planets 1001 (+50% coin gain), 1002 and 1003 can be conquered.
class SkillCounselorGame {
public:
    SkillCounselorGame() {
        game.test.writeAsset("Xml/技能表.xml", kSkills);
        game.test.writeAsset("Xml/顾问表.xml", kCounselors);
        game.test.writeAsset("Xml/Buff表.xml", "<root>" + std::string(player_data::kBuffRows) +
                                                   std::string(kCounselorBuffs) + "</root>");
        game.test.writeAsset("Json/SkillEquip.json", kSkillSlots);
        game.test.writeAsset("Json/CounselorEquip.json", kCounselorSlots);
        game.start();
    }
    // Quits and starts again over the same saves, the device clock at `at`.
    void restartAt(engine::DateTime at) {
        game.restartAt(at);
        game.start();
    }
    void restart() { restartAt(now()); }

    ReadSkillManage& skills() { return *ReadSkillManage::_instance; }
    ReadCounselorManage& counselors() { return *ReadCounselorManage::_instance; }
    PlayerDataManager& hub() { return game.hub(); }
    engine::Preferences& prefs() { return game.prefs(); }
    engine::SteppedDeviceClock& clock() { return game.test.clock(); }
    engine::DateTime now() { return clock().localNow(); }
    engine::LogCapture& log() { return game.log; }

    // The deciphered JSON of a save file; nothing when it was not written.
    std::optional<Json> Saved(std::string_view file) {
        const auto text = WriteReadDJsonData::_instance->LoadJsonFromFile(file);
        if (!text) return std::nullopt;
        return Json::parse(*text);
    }
    // The labels of every analytics event of that name, in order.
    std::vector<Json> Events(std::string_view name) {
        std::vector<Json> labels;
        std::istringstream file(game.engine().dataFolder().read(JsonLinesAnalytics::kFileName).value_or(""));
        for (std::string line; std::getline(file, line);) {
            const Json event = Json::parse(line);
            if (event.value("event", "") == name) labels.push_back(event["labels"]);
        }
        return labels;
    }

    player_data::PlayerGame game;
};

}  // namespace skill_counselor
