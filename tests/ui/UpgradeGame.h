/*
 * Builds a whole game over small hand-written tables, so that upgrade tests can state exact
 * prices, fragment counts and levels. The constructor writes the tables and then starts the
 * battle; the accessors and Open dereference singletons and so belong after that. A test gives the
 * player items and money through the accessors, opens a tab, and presses or inspects what is on
 * screen with the free helpers below. Changing a number in a table changes the expected values in
 * the tests that use this header.
 */
#pragma once

#include <string>
#include <vector>

#include "battle/BattleGame.h"
#include "engine/widgets/Button.h"
#include "state/PlayerDataManager.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "support/PlanetTables.h"
#include "ui/AddListener.h"
#include "ui/SkillsLayer.h"

namespace upgrade_game {

// Skills: 1 (laser) three levels, 2 (nuclear bomb) one, 3 (double strike) two.
inline constexpr std::string_view kSkills = R"(<root>
<row ID="2001" Type="1" Level="1" Type2="2" ATK="105" ATKtpye="1" CDTime="30" Piece="1" Diamonds="0" Icon="laser" buffID="0"/>
<row ID="2002" Type="1" Level="2" Type2="2" ATK="210" ATKtpye="1" CDTime="30" Piece="3" Diamonds="20" Icon="laser" buffID="0"/>
<row ID="2003" Type="1" Level="3" Type2="2" ATK="320" ATKtpye="1" CDTime="30" Piece="5" Diamonds="40" Icon="laser" buffID="0"/>
<row ID="3021" Type="2" Level="1" Type2="4" ATK="500" ATKtpye="0" CDTime="60" Piece="1" Diamonds="0" Icon="bomb" buffID="0"/>
<row ID="4001" Type="3" Level="1" Type2="3" ATK="0" ATKtpye="2" CDTime="10" Piece="1" Diamonds="0" Icon="double" buffID="0"/>
<row ID="4002" Type="3" Level="2" Type2="3" ATK="0" ATKtpye="2" CDTime="10" Piece="2" Diamonds="10" Icon="double" buffID="0"/>
</root>)";

// Airships: 4001 three levels, the third priced beyond 32 bits; 4002 one.
inline constexpr std::string_view kAirships = R"(<root>
<row ID="401" Key="4001" Level="1" ATK="125" Frequency="2" Type="2" ATKtpye="2" Piece="1" Diamonds="0"/>
<row ID="402" Key="4001" Level="2" ATK="250" Frequency="2" Type="2" ATKtpye="2" Piece="2" Diamonds="5"/>
<row ID="403" Key="4001" Level="3" ATK="375" Frequency="2" Type="2" ATKtpye="2" Piece="4" Diamonds="3000000000"/>
<row ID="411" Key="4002" Level="1" ATK="100" Frequency="3" Type="1" ATKtpye="1" Piece="1" Diamonds="0"/>
</root>)";

// Counselor 1002 two levels.
inline constexpr std::string_view kCounselors = R"(<root>
<row ID="5001" Key="1002" Level="1" Type="1" EFFECT="0" Piece="1" Diamonds="0"/>
<row ID="5002" Key="1002" Level="2" Type="1" EFFECT="0" Piece="2" Diamonds="10"/>
</root>)";

// Projects 1001 (three levels, next costs 300 and 400) and 1002 (two, next cost 300).
inline constexpr std::string_view kProjects = R"(<root>
<row ID="1001" Content="601" Gold="0" dps="10"/><row ID="1001" Content="602" Gold="300" dps="11"/>
<row ID="1001" Content="603" Gold="400" dps="13"/>
<row ID="1002" Content="611" Gold="0" dps="40"/><row ID="1002" Content="612" Gold="300" dps="45"/>
</root>)";
// The IDs are the Content values of the projects above, which ties a project's level to its buff:
// level 2 of project 1001 has Content 602, whose Number is 2000. These rows have no root element
// of their own, unlike the other tables, because they are handed to writePlanetTables rather than
// written as a file here.
inline constexpr std::string_view kProjectBuffs =
    R"(<row ID="601" Type="1" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="2" Number="1200"/>
<row ID="602" Type="1" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="2" Number="2000"/>
<row ID="603" Type="1" Function_type="1" Function="1" Duration="0" Chance="0" Number_type="2" Number="3500"/>
<row ID="611" Type="1" Function_type="1" Function="2" Duration="0" Chance="0" Number_type="2" Number="500"/>
<row ID="612" Type="1" Function_type="1" Function="2" Duration="0" Chance="0" Number_type="2" Number="800"/>)";

// Skill slots: 0 open, 1 for 50 diamonds, 2 by two planets; airship slots: 0 open, 1 for 30 diamonds;
// counselor slot 0 open.
inline constexpr std::string_view kSkillSlots = R"({"0": {"open": 1, "costType": 2, "costNum": 0},
    "1": {"open": 0, "costType": 2, "costNum": 50}, "2": {"open": 0, "costType": 3, "costNum": 2}})";
// The keys are slot indexes counted from 0. Slot 1 costs 30 here against 50 for skill slot 1, so
// the amount charged tells which strip made a sale.
inline constexpr std::string_view kAirshipSlots = R"({"0": {"open": 1, "costType": 2, "costNum": 0},
    "1": {"open": 0, "costType": 2, "costNum": 30}})";
// One open slot and nothing to sell, so a counselor slot costs no diamonds in these tests.
inline constexpr std::string_view kCounselorSlots = R"({"0": {"open": 1, "costType": 2, "costNum": 0}})";

// The whole game over the tables above, its battle on planet 1001, nothing owned, no money.
class UpgradeGame {
public:
    // All tables are written before startOn, so the managers that start with the game find these
    // rows. A table written after that point could come too late to be read.
    UpgradeGame() {
        testing_support::writePlanetTables(game.test, battle_game::Planets(), "<root/>", kProjectBuffs);
        game.test.writeAsset("Xml/技能表.xml", kSkills);
        game.test.writeAsset("Xml/飞船装备.xml", kAirships);
        game.test.writeAsset("Xml/顾问表.xml", kCounselors);
        game.test.writeAsset("Xml/Tyrrak选项表.xml", kProjects);
        game.test.writeAsset("Json/SkillEquip.json", kSkillSlots);
        game.test.writeAsset("Json/AirshipEquip.json", kAirshipSlots);
        game.test.writeAsset("Json/CounselorEquip.json", kCounselorSlots);
        game.startOn(1001);
    }

    // Opens the upgrade screen on a tab and lets a frame pass.
    SkillsLayer& Open(int tab) {
        // The frame gives the screen a chance to fill its rows before a test reads them. The
        // reference is taken afterwards, from the singleton, and a test may keep it when it opens
        // the screen again.
        AddListener::_instance->onUpGradeLayer(tab);
        game.frame();
        return *SkillsLayer::_instence;
    }

    // These five return references to the live singletons, not copies, so a change made through
    // them is what the screen sees.
    PlayerDataManager& wallet() { return *PlayerDataManager::_instance; }
    ReadSkillManage& skills() { return *ReadSkillManage::_instance; }
    UnlockDFManager& airships() { return *UnlockDFManager::_instance; }
    ReadCounselorManage& counselors() { return *ReadCounselorManage::_instance; }
    TyrrakDataManage& ranks() { return *TyrrakDataManage::_instance; }

    // Public, because tests move time themselves: game.game.frame() for one frame,
    // game.game.run(seconds) for longer.
    battle_game::BattleGame game;
};

// Presses a button the way a player does: only while it takes input.
inline bool Press(const engine::ObjectHandle& object) {
    // False covers both an object without a Button and a click that was refused. Calling the
    // handler method directly skips this gate, which is how the tests reach the handler's own
    // checks.
    auto* button = engine::componentOf<engine::Button>(object);
    return button && button->click();
}

// Reads the same readiness without pressing, so nothing is bought or opened by asking. An object
// with no Button counts as not interactable.
inline bool Interactable(const engine::ObjectHandle& object) {
    const auto* button = engine::componentOf<engine::Button>(object);
    return button && button->acceptsInput();
}

// The components of the shown rows of a list, in display order.
template <class Row>
std::vector<Row*> ShownRows(const std::vector<engine::ObjectHandle>& rows) {
    // A row must have the component and be active itself; hidden entries of the list are left out.
    // The component is tested first, so the object is dereferenced only once a component was found
    // on it. Row may be a base class, as with UpgradeRow. The order of the list is kept, which
    // lets tests check sorting.
    std::vector<Row*> shown;
    for (const auto& object : rows)
        if (auto* row = engine::componentOf<Row>(object); row && object->activeSelf()) shown.push_back(row);
    return shown;
}

}  // namespace upgrade_game
