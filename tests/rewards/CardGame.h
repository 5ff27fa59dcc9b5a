/*
 * Gives tests a battle game that knows a small, fixed set of skill, airship and counselor cards
 * together with their texts. The constructor only writes tables; the test starts the game itself
 * and can add or replace tables before that.
 */
#pragma once

#include <string>
#include <string_view>

#include "battle/BattleGame.h"

namespace card_game {

// Skills 1-5 (Type2 = quality; 3 is high, 2 has no badge), airship 15001 (quality 3, no attack type, two
// levels), counselor 1001 (quality 1).
inline constexpr std::string_view kSkills = R"(<root>
<row ID="1001" Type="1" Level="1" Type2="1" ATK="150" ATKtpye="2" CDTime="10" Icon="a" buffID="0"/>
<row ID="2001" Type="2" Level="1" Type2="2" ATK="150" ATKtpye="0" CDTime="10" Icon="b" buffID="0"/>
<row ID="3001" Type="3" Level="1" Type2="3" ATK="250" ATKtpye="1" CDTime="12.5" Icon="c" buffID="0"/>
<row ID="4001" Type="4" Level="1" Type2="1" ATK="150" ATKtpye="1" CDTime="10" Icon="d" buffID="0"/>
<row ID="5001" Type="5" Level="1" Type2="2" ATK="150" ATKtpye="1" CDTime="10" Icon="e" buffID="0"/>
</root>)";
inline constexpr std::string_view kAirships = R"(<root>
<row ID="15001" Key="15001" Level="1" ATK="125" Frequency="2" Type="3" ATKtpye="0" resID="0"/>
<row ID="15002" Key="15001" Level="2" ATK="150" Frequency="2" Type="3" ATKtpye="0" resID="0"/>
</root>)";
inline constexpr std::string_view kCounselors = R"(<root>
<row ID="101" Key="1001" Level="1" Type="1" EFFECT="0"/>
</root>)";
// The placeholders {0} to {3} stand for bonus, time, attack type and damage, in that order in both
// languages, so a swapped argument shows up in the text.
inline constexpr std::string_view kCardTexts = R"(<giftstring>
<row ID="tips" Chinese="点击屏幕继续" English="Tap to continue"/>
<row ID="skill_1" Chinese="稀有技能" English="Rare skill"/>
<row ID="airship_1" Chinese="稀有飞船" English="Rare airship"/>
</giftstring><Skill>
<row ID="name_1003" Chinese="三" English="Skill three"/>
<row ID="text_1003" Chinese="{0}|{1}|{2}|{3}" English="bonus {0}%, {1}s, {2}, damage {3}"/>
</Skill><Airship>
<row ID="name_15001" Chinese="蜂鸟" English="Hummingbird"/>
<row ID="desc" Chinese="{0}|{1}|{2}|{3}" English="bonus {0}%, every {1}s, {2}, damage {3}"/>
</Airship><AtkType>
<row ID="type_0" Chinese="无" English="None"/><row ID="type_1" Chinese="实弹" English="Kinetic"/>
</AtkType><PlanetInfo><row ID="noWay" Chinese="无" English="None"/></PlanetInfo>)";

// The battle game with the card tables and texts, plus `moreTexts` (sections of the text table).
class CardGame : public battle_game::BattleGame {
public:
    explicit CardGame(std::string_view moreTexts = "") {
        test.writeAsset("Xml/技能表.xml", kSkills);
        test.writeAsset("Xml/飞船装备.xml", kAirships);
        test.writeAsset("Xml/顾问表.xml", kCounselors);
        // The battle game's texts are a shared constant, so the additions go into a copy.
        std::string texts(battle_game::kTexts);
        // Searching from the end finds the last closing tag, so the row lands inside the UI
        // section; without that tag `insert` would throw.
        texts.insert(texts.rfind("</UI>"), R"(<row ID="canReceive" Chinese="可领取" English="Claim"/>)");
        // The card sections and `moreTexts` become the last sections under the root, so
        // `moreTexts` must consist of complete sections.
        texts.insert(texts.rfind("</Root>"), std::string(kCardTexts) + std::string(moreTexts));
        test.writeAsset("Xml/文本表.xml", texts);
    }
};

}  // namespace card_game
