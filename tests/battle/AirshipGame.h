#pragma once

#include <string>
#include <string_view>

#include "battle/AirShip.h"
#include "battle/BattleGame.h"
#include "battle/Player.h"
#include "state/ReadSkillManage.h"
#include "state/UnlockDFManager.h"

namespace airship_game {

// Two airship kinds: "7001" (row 501, and 502 its level 2) and "7011" (row 511); both launch every 3 s and
// fly slowly (flights of well over 20 s) without attacking. Two skill kinds: a double strike (3) without
// buffs and an all-damage buff skill (20) whose buff runs 5 s, then cools down 10 s.
inline constexpr std::string_view kEquipment = R"(<root>
<row ID="501" Key="7001" Level="1" Frequency="3" speed="0.4" Atkmodle="0" Type="1"/>
<row ID="502" Key="7001" Level="2" Frequency="3" speed="0.4" Atkmodle="0" Type="1"/>
<row ID="511" Key="7011" Level="1" Frequency="3" speed="0.4" Atkmodle="0" Type="2"/>
</root>)";
inline constexpr std::string_view kSkills = R"(<root>
<row ID="1" Type="3" Level="1" Type2="2" ATK="0" CDTime="20" Number="5" Icon="3" buffID="0"/>
<row ID="2" Type="20" Level="1" Type2="3" ATK="0" CDTime="10" Number="1" Icon="20" buffID="901|902"/>
</root>)";
inline constexpr std::string_view kBuffs = R"(<root>
<row ID="901" Type="3" Function_type="1" Function="32" Duration="5" Chance="0" Number_type="1" Number="5000"/>
<row ID="902" Type="3" Function_type="1" Function="3" Duration="5" Chance="0" Number_type="2" Number="3"/>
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
        test.writeAsset("Json/AirshipEquip.json", kTwoOpenSlots);
        test.writeAsset("Json/SkillEquip.json", kTwoOpenSlots);
        for (const char* key : {"7001", "7011"})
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
