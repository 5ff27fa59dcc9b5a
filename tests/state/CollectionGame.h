#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "platform/AnalyticsService.h"
#include "state/PlayerDataGame.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/SaveJson.h"
#include "state/WriteReadDJsonData.h"

namespace collections {

using Json = savejson::Json;

// Skills (kind, row ids by level, grade Type2): LASER 2001-2003, grade 1, 30 s; NUCLEAR_BOMB 3021, grade 4
// (golden); DOUBLE_ATK 4001-4005, grade 2. Of the tutorial rows only 4001, 2001 and 3021 exist.
inline constexpr std::string_view kSkills = R"(<root>
<row ID="2001" Type="1" Level="1" Type2="1" CDTime="30"/>
<row ID="2002" Type="1" Level="2" Type2="1" CDTime="30"/>
<row ID="2003" Type="1" Level="3" Type2="1" CDTime="30"/>
<row ID="3021" Type="2" Level="1" Type2="4" CDTime="60"/>
<row ID="4001" Type="3" Level="1" Type2="2" CDTime="20"/>
<row ID="4002" Type="3" Level="2" Type2="2" CDTime="20"/>
<row ID="4003" Type="3" Level="3" Type2="2" CDTime="20"/>
<row ID="4004" Type="3" Level="4" Type2="2" CDTime="20"/>
<row ID="4005" Type="3" Level="5" Type2="2" CDTime="20"/>
</root>)";

// Skill slots: 0 open, 1 for diamonds, 2 with the second planet passed.
inline constexpr std::string_view kSkillSlots =
    R"({"0": {"open": 1}, "1": {"open": 0, "costType": 2, "costNum": 100},
        "2": {"open": 0, "costType": 3, "costNum": 2}})";

// Counselors (key: row ids by level, Type, buff): 1002: 5001-5002, type 1, +100% then +200% coin gain;
// 1003: 5011, type 4 (golden), a flat 5000; 1004: 5041, a missing buff row; 1005: 5021, type 3, +25%;
// 1006: 5031, a buff of a Number_type that adds nothing.
inline constexpr std::string_view kCounselors = R"(<root>
<row ID="5001" Key="1002" Level="1" Type="1" EFFECT="601"/>
<row ID="5002" Key="1002" Level="2" Type="1" EFFECT="602"/>
<row ID="5011" Key="1003" Level="1" Type="4" EFFECT="603"/>
<row ID="5021" Key="1005" Level="1" Type="3" EFFECT="604"/>
<row ID="5031" Key="1006" Level="1" Type="1" EFFECT="605"/>
<row ID="5041" Key="1004" Level="1" Type="1" EFFECT="699"/>
</root>)";

inline constexpr std::string_view kCounselorBuffs = R"(
<row ID="601" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="1" Number="10000"/>
<row ID="602" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="1" Number="20000"/>
<row ID="603" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="2" Number="5000"/>
<row ID="604" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="1" Number="2500"/>
<row ID="605" Type="1" Function_type="1" Function="33" Duration="0" Chance="0" Number_type="3" Number="5000"/>
)";

// Counselor slots: 0 and 1 open, 2 with the second planet passed, 3 for diamonds.
inline constexpr std::string_view kCounselorSlots =
    R"({"0": {"open": 1}, "1": {"open": 1}, "2": {"open": 0, "costType": 3, "costNum": 2},
        "3": {"open": 0, "costType": 2, "costNum": 200}})";

// The game's start-up scene with the skill and counselor tables above, started.
class CollectionGame {
public:
    CollectionGame() {
        testing_support::writePlanetTables(game.test, player_data::Planets(), "<root/>",
                                           std::string(player_data::kBuffRows) + std::string(kCounselorBuffs));
        game.test.writeAsset("Xml/技能表.xml", kSkills);
        game.test.writeAsset("Json/SkillEquip.json", kSkillSlots);
        game.test.writeAsset("Xml/顾问表.xml", kCounselors);
        game.test.writeAsset("Json/CounselorEquip.json", kCounselorSlots);
        game.start();
    }

    void restart() {
        game.test.restart();
        game.start();
    }
    void restartAt(engine::DateTime at) {
        game.restartAt(at);
        game.start();
    }

    ReadSkillManage& skills() { return *ReadSkillManage::_instance; }
    ReadCounselorManage& counselors() { return *ReadCounselorManage::_instance; }
    PlayerDataManager& hub() { return game.hub(); }
    engine::Preferences& prefs() { return game.prefs(); }
    engine::DateTime now() { return game.test.clock().localNow(); }

    // A save file's JSON, or nothing when there is none.
    std::optional<Json> Saved(std::string_view file) {
        const auto text = WriteReadDJsonData::_instance->LoadJsonFromFile(file);
        if (!text) return std::nullopt;
        return Json::parse(*text);
    }
    // The labels of the analytics events with this id, in order.
    std::vector<Json> Events(std::string_view id) {
        std::vector<Json> labels;
        std::istringstream file(
            game.engine().dataFolder().read(JsonLinesAnalytics::kFileName).value_or(""));
        for (std::string line; std::getline(file, line);) {
            const auto event = Json::parse(line);
            if (event.value("event", "") == id) labels.push_back(event.at("labels"));
        }
        return labels;
    }

    player_data::PlayerGame game;
};

}  // namespace collections
