#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/EnemyShip.h"
#include "battle/LockMissile.h"
#include "battle/MainCamera.h"
#include "battle/ProjectileScene.h"
#include "battle/Skill2Strike.h"
#include "battle/SkillCilifengbao.h"
#include "battle/SkillLiuxingqun.h"
#include "battle/SkillLonginus.h"
#include "battle/SkillRain.h"
#include "battle/SkillSplitbomb.h"
#include "battle/WeaponDamage.h"
#include "data/ReadDFData.h"

namespace {

using projectile_scene::ProjectileScene;

// Effects of the skills' missile rows, and the rain's missile.
constexpr const char* kMissiles = R"(<root>
<row id="1001" path="Prefab/Rain" efmuzzle="" efbaozha=""/>
<row id="2007" path="Prefab/Effect/Boom" efmuzzle="" efbaozha=""/>
<row id="2101" path="Prefab/Effect/Boom" efmuzzle="" efbaozha=""/>
<row id="2201" path="Prefab/Effect/Boom" efmuzzle="" efbaozha="Prefab/Effect/Boom"/>
<row id="2301" path="Prefab/Effect/Boom" efmuzzle="" efbaozha=""/>
</root>)";

struct SkillScene : ProjectileScene {
    SkillScene() {
        t.writeAsset("Xml/飞船装备.xml", "<root/>");
        t.writeAsset("Xml/导弹资源表.xml", kMissiles);
        t.writeAsset("Prefab/Rain.json",
                     R"({"components": [{"kind": "Rigidbody"}, {"kind": "SphereCollider", "radius": 0.2}]})");
        engine().createObject("ReadDFData").addComponent<ReadDFData>();
        engine().createObject("MainCamera").addComponent<MainCamera>();
        tick();
    }

    // A skill of `type` whose damage D is `damage` (no title rank: D is the flat buff part).
    SkillDataStruct Row(DataStruct::Skill_Type type, int number, float damage) {
        SkillDataStruct row;
        row.Type = type;
        row.Number = number;
        row.Range = 1.5f;
        row.ATKType = 2;
        row.buffAdd = damage;
        return row;
    }
};

TEST(SkillDamage, TheFormulaOfAirshipsAndSkillsWithTheElementBuffOfEachCode) {
    struct Case {
        const char* name;
        float base, atk, percent, value, expected;
    };
    const Case cases[] = {
        {"airship: Tb 100, ATK 500, V 10, P 0.2", 100, 500, 0.2f, 10, 192},
        {"skill without buffs or ATK", 250, 0, 0, 0, 250},
        {"skill with ATK 1000 and a flat buff", 50, 1000, 0, 20, 120},
        {"percent only", 80, 0, 0.5f, 0, 120},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScaledDamage(c.base, c.atk, {c.percent, c.value}), c.expected) << c.name;

    struct Element {
        int code;
        DataStruct::Buff_Type kind;
    };
    const Element elements[] = {{1, DataStruct::SHIDAN_DAMAGE},
                                {2, DataStruct::DIANCI_DAMAGE},
                                {3, DataStruct::JIGUANG_DAMAGE},
                                {4, DataStruct::SHENGHUA_DAMAGE},
                                {0, static_cast<DataStruct::Buff_Type>(0)},
                                {5, static_cast<DataStruct::Buff_Type>(0)}};
    for (const Element& e : elements) EXPECT_EQ(ElementDamageKind(e.code), e.kind) << e.code;
}

TEST(SkillSchedule, EachDirectSkillHitsThePlanetOnItsScheduleWithItsShareOfTheDamage) {
    struct Case {
        const char* name;
        std::function<SkillCast&(engine::GameObject&)> add;
        DataStruct::Skill_Type type;
        int number;
        size_t hits;
        double first;     // seconds after the cast
        double interval;  // between hit times (0: all at once)
        float each;
        float meter;  // meter figure per hit (no title rank: the flat buff part too)
    };
    const auto as = [](auto tag) {
        using Skill = decltype(tag);
        return [](engine::GameObject& object) -> SkillCast& { return object.addComponent<Skill>(); };
    };
    const Case cases[] = {
        {"double strike of 5", as(Skill2Strike{}), DataStruct::DOUBLE_ATK, 5, 5, 0.6, 0.6, 24, 120},
        {"meteor swarm", as(SkillLiuxingqun{}), DataStruct::LIUXINGYU, 1, 65, 1.4, 0.3, 120.0f / 18, 120},
        {"lance", as(SkillLonginus{}), DataStruct::LANCEOFLONGINUS, 1, 12, 0.6, 0.25, 10, 10},
        {"magnetic storm", as(SkillCilifengbao{}), DataStruct::CILIFENGBAO, 1, 16, 1.1625, 0.3125, 7.5f,
         7.5f},
        {"split bombs of 4", as(SkillSplitbomb{}), DataStruct::FENLIESANDAN, 4, 4, 1.1, 0, 30, 30},
        {"split bombs of 0", as(SkillSplitbomb{}), DataStruct::FENLIESANDAN, 0, 0, 0, 0, 0, 0},
        {"double strike of 0", as(Skill2Strike{}), DataStruct::DOUBLE_ATK, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillScene scene;
        engine::GameObject& object = scene.engine().createObject("Skill");
        SkillCast& skill = c.add(object);
        const engine::ObjectHandle handle = object.handle();
        const double cast = scene.engine().time();
        skill.InitSkillData(scene.Row(c.type, c.number, 120), scene.playerSide);
        EXPECT_EQ(object.layer, GLayer::Player);
        scene.runUntilGone(handle, 900);
        EXPECT_FALSE(handle) << "the skill removes its object";
        const auto& hits = scene.planet->hits;
        ASSERT_EQ(hits.size(), c.hits);
        for (size_t i = 0; i < hits.size(); ++i) {
            const size_t step = c.name == std::string("meteor swarm") ? i / 5 : i;
            EXPECT_NEAR(hits[i].time - cast, c.first + c.interval * static_cast<double>(step), 0.035) << i;
            EXPECT_FLOAT_EQ(hits[i].amount, c.each) << i;
            EXPECT_EQ(hits[i].type, DamageSkill);
            ASSERT_EQ(hits[i].custom.size(), 3u);
            EXPECT_FLOAT_EQ(hits[i].custom[0], 1.5f);
            EXPECT_FLOAT_EQ(hits[i].custom[1], c.meter) << i;
            EXPECT_FLOAT_EQ(hits[i].custom[2], 2.0f);
        }
    }
}

TEST(SkillRainTargets, EachMissileGoesToAFreeShipWhileOneIsLeftThenToThePlanet) {
    SkillScene scene;
    // Two enemy ships, one of them already picked by another attacker.
    std::vector<EnemyShip*> ships;
    for (const char* name : {"free", "picked", "free too"}) {
        engine::GameObject& object = scene.unit(name, glm::vec3(0, 0, 30), GLayer::Planet);
        EnemyShip& ship = object.addComponent<EnemyShip>();
        scene.ship->planetShips.push_back(&ship);
        ships.push_back(&ship);
    }
    ships[1]->choose = 1;
    engine::GameObject& object = scene.engine().createObject("MISSILE_RAIN");
    auto& rain = object.addComponent<SkillRain>();
    std::vector<engine::GameObject*> targets;
    for (int i = 0; i < 4; ++i) targets.push_back(rain.GetPlanetTarget());
    EXPECT_EQ(targets[0], &ships[0]->gameObject());
    EXPECT_EQ(targets[1], &ships[2]->gameObject());
    EXPECT_EQ(targets[2], &scene.planet->gameObject());
    EXPECT_EQ(targets[3], &scene.planet->gameObject());
    for (EnemyShip* ship : ships) EXPECT_EQ(ship->choose, 1);

    // A rain of 3 fires one missile every 0.2 s, then removes itself; all at the planet now.
    object.destroy();
    scene.tick();
    engine::GameObject& cast = scene.engine().createObject("MISSILE_RAIN");
    const engine::ObjectHandle handle = cast.handle();
    cast.addComponent<SkillRain>().InitSkillData(scene.Row(DataStruct::MISSILE_RAIN_SD, 3, 90),
                                                 scene.playerSide);
    scene.runUntilGone(handle, 60);
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.aimObjects().size(), 3u) << "three missiles aimed at the planet";
}

TEST(SkillRainTargets, AMissileThatEndsWithoutLandingFreesTheShipItPicked) {
    SkillScene scene;
    engine::GameObject& object = scene.unit("ship", glm::vec3(0, 0, 30), GLayer::Planet);
    EnemyShip& ship = object.addComponent<EnemyShip>();
    scene.ship->planetShips.push_back(&ship);
    engine::GameObject& holder = scene.engine().createObject("MISSILE_RAIN");
    auto& rain = holder.addComponent<SkillRain>();
    engine::GameObject* target = rain.GetPlanetTarget();
    ASSERT_EQ(target, &object);
    engine::GameObject* shot =
        scene.engine().instantiate("Prefab/Rain", glm::vec3(0, 0, 5), glm::quat(1, 0, 0, 0));
    ASSERT_NE(shot, nullptr);
    shot->addComponent<LockMissile>().InitProjectile(target, projectile_scene::Row(), scene.playerSide);
    EXPECT_EQ(ship.choose, 1);
    shot->destroy();
    scene.tick();
    EXPECT_EQ(ship.choose, 0);
}

}  // namespace
