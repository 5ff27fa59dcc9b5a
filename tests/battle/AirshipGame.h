#pragma once

#include <string>
#include <string_view>

#include "battle/AirShip.h"
#include "battle/BattleGame.h"
#include "battle/GameContent.h"
#include "battle/Player.h"
#include "data/ReadDFData.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"

namespace airship_game {

// Two airship kinds: "7001" (row 501, and 502 its level 2) and "7011" (row 511); both launch every 3 s and
// fly slowly (flights of well over 20 s) without attacking. Two skill kinds: a double strike (3) without
// buffs, an all-damage buff skill (20) whose buff runs 5 s, then cools down 10 s, and an assault order
// (22) whose buff cuts the airships' cool-down by half for 5 s (at level 2 by 120 %).
inline constexpr std::string_view kEquipment = R"(<root>
<row ID="501" Key="7001" Level="1" Frequency="3" speed="0.4" Atkmodle="0" Type="1"/>
<row ID="502" Key="7001" Level="2" Frequency="3" speed="0.4" Atkmodle="0" Type="1"/>
<row ID="511" Key="7011" Level="1" Frequency="3" speed="0.4" Atkmodle="0" Type="2"/>
<row ID="521" Key="7021" Level="1" Frequency="3" speed="6" Atkmodle="1" resID="1001" Atknumbers="4" Type="1"
 ATKtpye="2" AOE="1500"/>
<row ID="531" Key="7031" Level="1" Frequency="3" speed="6" Atkmodle="4" resID="1211" ATKtimes="3" Type="1"/>
</root>)";
inline constexpr std::string_view kMissiles = R"(<root>
<row id="1001" path="Prefab/TestMissile" efmuzzle="" efbaozha=""/>
<row id="1211" path="Prefab/TestBeam" efmuzzle="" efbaozha=""/>
</root>)";
inline constexpr std::string_view kSkills = R"(<root>
<row ID="1" Type="3" Level="1" Type2="2" ATK="0" CDTime="20" Number="5" Icon="3" buffID="0"/>
<row ID="2" Type="20" Level="1" Type2="3" ATK="0" CDTime="10" Number="1" Icon="20" buffID="901|902"/>
<row ID="3" Type="22" Level="1" Type2="3" ATK="0" CDTime="10" Number="1" Icon="22" buffID="903" Piece="1"/>
<row ID="4" Type="22" Level="2" Type2="3" ATK="0" CDTime="10" Number="1" Icon="22" buffID="905" Piece="1"/>
</root>)";
inline constexpr std::string_view kBuffs = R"(<root>
<row ID="901" Type="3" Function_type="1" Function="32" Duration="5" Chance="0" Number_type="1" Number="5000"/>
<row ID="902" Type="3" Function_type="1" Function="3" Duration="5" Chance="0" Number_type="2" Number="3"/>
<row ID="903" Type="3" Function_type="1" Function="34" Duration="5" Chance="0" Number_type="1" Number="5000"/>
<row ID="904" Type="3" Function_type="1" Function="34" Duration="8" Chance="0" Number_type="1" Number="0"/>
<row ID="905" Type="3" Function_type="1" Function="34" Duration="5" Chance="0" Number_type="1" Number="12000"/>
</root>)";
inline constexpr std::string_view kTwoOpenSlots =
    R"({"0": {"open": 1, "costType": 2, "costNum": 0}, "1": {"open": 1, "costType": 2, "costNum": 0}})";

// The real game on planet 1003 (a shield layer, no approach: the launchers open at once), with the
// airship and skill kinds above.
class AirshipGame : public battle_game::BattleGame {
public:
    AirshipGame() {
        test.writeAsset("Xml/飞船装备.xml", kEquipment);
        test.writeAsset("Xml/技能表.xml", kSkills);
        test.writeAsset("Xml/Buff表.xml", kBuffs);
        test.writeAsset("Xml/导弹资源表.xml", kMissiles);
        test.writeAsset(
            "Prefab/TestMissile.json",
            R"({"components": [{"kind": "Rigidbody"}, {"kind": "SphereCollider", "radius": 0.2}]})");
        test.writeAsset(
            "Prefab/TestBeam.json",
            R"({"components": [{"kind": "Laser"}], "children": [{"name": "Line"}, {"name": "FXef"}]})");
        test.writeAsset("Json/AirshipEquip.json", kTwoOpenSlots);
        test.writeAsset("Json/SkillEquip.json", kTwoOpenSlots);
        for (const char* key : {"7001", "7011", "7021", "7031"})
            test.writeAsset("Prefab/AirShip/" + std::string(key) + ".json",
                            R"({"components": [{"kind": "CapsuleCollider", "radius": 0.3, "height": 1.2,
                                "isTrigger": true}, {"kind": "Rigidbody"}]})");
        for (int trail = 1; trail <= 4; ++trail) test.writeAsset(AirShip::TrailOf(trail) + ".json", "{}");
    }

    // The first run of the game on planet 1003.
    void startFighting() { startOn(1003); }

    void equipAirship(const std::string& key) {
        UnlockDFManager& airships = *UnlockDFManager::_instance;
        if (!airships.IsGetDF(key)) airships.AddDFFragment(key, 1);
        airships.EquipDF(key);
    }
    void equipSkill(DataStruct::Skill_Type type) {
        ReadSkillManage& skills = *ReadSkillManage::_instance;
        if (!skills.GetSkillData(type) || skills.GetSkillData(type)->_level == 0)
            skills.AddSkillFragment(type, 1);
        skills.EquipSkill(type);
    }

    // An airship of `row` flying a straight course ahead of the ship from the player's side.
    AirShip& launchAirship(int row) {
        const DFDataStruct& data = *ReadDFData::_instance->GetData(row);
        engine::GameObject& object = *engine().instantiate(GameContent::AirShipRes + data.Key,
                                                           glm::vec3(0, -4, 10), glm::quat(1, 0, 0, 0));
        AirShip& airship = object.addComponent<AirShip>();
        airship.waypoints = {{0, -4, 10}, {0, -2, 16}, {4, 4, 26}, {14, 14, 40}};
        airship.InitAirship(data, &ship().gameObject());
        return airship;
    }

    std::vector<AutoAirShip>& launchers() { return ship().GetcurAutoShip(); }
    int flying(const AutoAirShip& launcher) {
        int count = 0;
        for (const auto& slot : launcher.ship) {
            const auto* airship = engine::componentOf<AirShip>(slot);
            count += airship && airship->Flying();
        }
        return count;
    }
};

}  // namespace airship_game
