/*
 * Checks the skills a player can cast: their damage formula, the times of their hits or launches,
 * the objects they make and the targets the missile rain picks. SkillScene adds small prefabs, a
 * missile table and the objects the skills look up to the projectile scene. A typical test adds a
 * skill component, calls InitSkillData with a row from SkillScene::Row and ticks the scene, then
 * reads the planet's recorded hits, the aim objects or the missile table. Times are counted from
 * the engine time at the cast.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/EnemyShip.h"
#include "battle/LockMissile.h"
#include "battle/MainCamera.h"
#include "battle/Player.h"
#include "battle/ProjectileKinds.h"
#include "battle/ProjectileScene.h"
#include "battle/SKillNuclearBoom.h"
#include "battle/Skill2Strike.h"
#include "battle/SkillChuanjia.h"
#include "battle/SkillCilifengbao.h"
#include "battle/SkillLaserX.h"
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
<row id="1201" path="Prefab/SatelliteBeam" efmuzzle="" efbaozha=""/>
<row id="1301" path="Prefab/Nuke" efmuzzle="" efbaozha=""/>
<row id="2003" path="Prefab/Shell" efmuzzle="" efbaozha=""/>
<row id="2007" path="Prefab/Effect/Boom" efmuzzle="" efbaozha=""/>
<row id="2101" path="Prefab/Effect/Boom" efmuzzle="" efbaozha=""/>
<row id="2201" path="Prefab/Effect/Boom" efmuzzle="" efbaozha="Prefab/Effect/Boom"/>
<row id="2301" path="Prefab/SplitBombs" efmuzzle="" efbaozha=""/>
</root>)";

// The order of the constructor matters: files are written before anything is loaded from them, so
// the table and prefabs come first, then the templates held by GameContent, then the ReadDFData
// object that serves the missile rows.
struct SkillScene : ProjectileScene {
    SkillScene() {
        t.writeAsset("Xml/飞船装备.xml", "<root/>");
        t.writeAsset("Xml/导弹资源表.xml", kMissiles);
        t.writeAsset("Prefab/Rain.json",
                     R"({"components": [{"kind": "Rigidbody"}, {"kind": "SphereCollider", "radius": 0.2}]})");
        t.writeAsset("Prefab/Nuke.json", R"({"components": [{"kind": "Rigidbody"},
                     {"kind": "SphereCollider", "radius": 0.3, "isTrigger": true}]})");
        t.writeAsset("Prefab/Shell.json", R"({"components": [{"kind": "Rigidbody"},
                     {"kind": "SphereCollider", "radius": 0.2, "isTrigger": true}]})");
        t.writeAsset(
            "Prefab/SatelliteBeam.json",
            R"({"components": [{"kind": "Laser"}], "children": [{"name": "Line"}, {"name": "FXef"}]})");
        t.writeAsset("Prefab/Satellite.json", "{}");
        // As the game's: bombs that burst once, and a swirl that plays until the skill takes it away.
        t.writeAsset("Prefab/SplitBombs.json", R"({"children": [
            {"name": "Bombs", "components": [{"kind": "ParticleSystem", "duration": 1.1, "looping": false,
                                              "startLifetime": 0.4}]},
            {"name": "Swirl", "components": [{"kind": "ParticleSystem", "duration": 0.7,
                                              "startLifetime": 0.3}]}]})");
        t.writeAsset("Prefab/ShellStart.json", R"({"position": [0, -3, 12]})");
        AddProjectileKinds(engine().templates().kinds());
        GameContent& content = *GameContent::instance;
        content.weixing = engine().templates().load("Prefab/Satellite");
        content.Pchuanjianstart = engine().templates().load("Prefab/ShellStart");
        // Three hover points at x -1, 0 and 1, all at z 16. The volley test relies on their
        // number: it expects three shots of 120 / 3 = 40 each.
        engine::GameObject& hover = engine().createObject("Pchuanjianend");
        for (int i = 0; i < 3; ++i)
            engine()
                .createObject("Hover" + std::to_string(i), &hover)
                .transform()
                .setLocalPosition({i - 1.0f, 0, 16});
        content.Pchuanjianend = hover.handle();
        engine().createObject("ReadDFData").addComponent<ReadDFData>();
        engine().createObject("MainCamera").addComponent<MainCamera>();
        // One frame passes before a test body starts, so a cast never shares its frame with the
        // making of these objects.
        tick();
    }

    // A skill of `type` whose damage D is `damage` (no title rank: D is the flat buff part).
    SkillDataStruct Row(DataStruct::Skill_Type type, int number, float damage) {
        // A hit's custom values lead back to this row: Range 1.5 comes first and ATKType 2 third,
        // while the second is a damage figure that follows from buffAdd.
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
    // The expected figures fit (base * (1 + atk / 1000) + value) * (1 + percent). For the first
    // case: 100 * 1.5 = 150, plus 10 is 160, times 1.2 is 192. For the third: 50 * 2 + 20 = 120.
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
    // Codes 1 to 4 each have a damage buff of their own; 0 and 5, just outside that range, must
    // give kind 0.
    const Element elements[] = {{1, DataStruct::SHIDAN_DAMAGE},
                                {2, DataStruct::DIANCI_DAMAGE},
                                {3, DataStruct::JIGUANG_DAMAGE},
                                {4, DataStruct::SHENGHUA_DAMAGE},
                                {0, static_cast<DataStruct::Buff_Type>(0)},
                                {5, static_cast<DataStruct::Buff_Type>(0)}};
    for (const Element& e : elements) EXPECT_EQ(ElementDamageKind(e.code), e.kind) << e.code;
}

// These skills deal damage to the planet themselves, without a missile in between, so the hits it
// records give both the schedule and the amounts. The two cases with number 0 must deal no hit and
// still remove their object.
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
    // The argument serves only to name a type. Each call yields a function that adds that skill
    // and returns it as a SkillCast, so one table can hold skills of different classes.
    const auto as = [](auto tag) {
        using Skill = decltype(tag);
        return [](engine::GameObject& object) -> SkillCast& { return object.addComponent<Skill>(); };
    };
    // All cases cast with damage 120. The strike deals 120 / 5 = 24 a hit, the lance 12 times 10,
    // the storm 16 times 7.5 and the bombs 120 / 4 = 30. The meteors differ: 65 hits of 120 / 18
    // each. The meter figure is the full 120 for strike and meteors, and the hit's own share for
    // the others.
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
        // The skill destroys its own object at the end, so its life is followed by handle and the
        // reference is not used after the run.
        const engine::ObjectHandle handle = object.handle();
        const double cast = scene.engine().time();
        skill.InitSkillData(scene.Row(c.type, c.number, 120), scene.playerSide);
        EXPECT_EQ(object.layer, GLayer::Player);
        scene.runUntilGone(handle, 900);
        EXPECT_FALSE(handle) << "the skill removes its object";
        const auto& hits = scene.planet->hits;
        ASSERT_EQ(hits.size(), c.hits);
        for (size_t i = 0; i < hits.size(); ++i) {
            // Meteors land five at a time: hits 0 to 4 are due at 1.4 s, hits 5 to 9 at 1.7 s, and
            // the last, hit 64, belongs to step 12 at 1.4 + 3.6 = 5.0 s.
            const size_t step = c.name == std::string("meteor swarm") ? i / 5 : i;
            // The tolerance is a little over two frames of 1/60 s, since hits can only fall on
            // frames.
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

// These skills fire missiles, so a launch is noticed by the aim object that appears with it, and
// the damage is read from the missile's table row, not from a hit.
TEST(SkillSchedule, EachProjectileSkillLaunchesItsShotsOnItsScheduleEachWithItsShareOfTheDamage) {
    struct Case {
        const char* name;
        std::function<SkillCast&(engine::GameObject&)> add;
        DataStruct::Skill_Type type;
        int number;
        size_t shots;
        double first;
        double interval;
        int row;
        float each;
    };
    const auto as = [](auto tag) {
        using Skill = decltype(tag);
        return [](engine::GameObject& object) -> SkillCast& { return object.addComponent<Skill>(); };
    };
    // The share depends on the shots really fired: the rain splits 120 by its number 4 into 30,
    // the volley by its three hover points into 40 although its number is 1, and the single bomb
    // keeps 120.
    const Case cases[] = {
        {"missile rain of 4", as(SkillRain{}), DataStruct::MISSILE_RAIN_SD, 4, 4, 0.2, 0.2, 1001, 30},
        {"nuclear bomb", as(SKillNuclearBoom{}), DataStruct::NUCLEAR_BOMB, 1, 1, 1.5, 0, 1301, 120},
        {"volley over 3 hover points", as(SkillChuanjia{}), DataStruct::APCR, 1, 3, 0.8, 0, 2003, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillScene scene;
        const double cast = scene.engine().time();
        c.add(scene.engine().createObject("Skill"))
            .InitSkillData(scene.Row(c.type, c.number, 120), scene.playerSide);
        std::vector<double> shots;
        size_t before = 0;
        // At 60 frames a second this covers 2.5 s, well past the latest launch at 1.5 s.
        for (int frame = 0; frame < 150; ++frame) {
            scene.tick();
            const size_t now = scene.aimObjects().size();
            // Every aim object above the highest count so far is a new shot, and several in one
            // frame get the same time, as the volley needs. Keeping the maximum means that an aim
            // object which disappears does not make the remaining ones count as launches again.
            for (size_t k = before; k < now; ++k) shots.push_back(scene.engine().time() - cast);
            before = std::max(before, now);
        }
        ASSERT_EQ(shots.size(), c.shots);
        for (size_t i = 0; i < shots.size(); ++i)
            EXPECT_NEAR(shots[i], c.first + c.interval * static_cast<double>(i), 0.035) << i;
        // The XML gives the row no damage, so the figure found here was written by the cast.
        const MissileData& shot = *ReadDFData::_instance->GetMissileDataById(c.row);
        EXPECT_FLOAT_EQ(shot.damage, c.each);
        EXPECT_EQ(shot.damagetype, DamageSkill);
        EXPECT_EQ(shot.damageAttri, 2);
    }
}

TEST(SkillSchedule, TheSplitBombsEffectLosesItsSwirlAndEndsOnceItsBombsHaveBurst) {
    SkillScene scene;
    scene.engine().createObject("Skill").addComponent<SkillSplitbomb>().InitSkillData(
        scene.Row(DataStruct::FENLIESANDAN, 4, 120), scene.playerSide);
    const engine::ObjectHandle effect = scene.engine().find("SplitBombs")->handle();
    // The index follows the order of the children in the SplitBombs prefab: Bombs first, Swirl
    // second.
    const engine::ObjectHandle swirl = effect->children()[1]->handle();
    const auto runFor = [&](double seconds) {
        // Whole frames are ticked until the time is reached, so a run can overshoot by up to one
        // frame.
        for (const double end = scene.engine().time() + seconds; scene.engine().time() < end;) scene.tick();
    };
    runFor(0.75);
    EXPECT_FALSE(swirl) << "the swirl goes after 0.7 s";
    EXPECT_TRUE(effect) << "the bombs still burst";
    // The bombs are done 1.1 + 0.4 = 1.5 s after the cast at the latest, and this run ends at
    // about 1.75 s.
    runFor(1.0);  // the bombs emit for 1.1 s, each lives 0.4 s
    EXPECT_FALSE(effect);
}

// The satellite needs 2.5 s down to its low point, stands still there for 5 s while the beam
// exists and takes 2.5 s back up, 10 s in all. The loop watches eflaser frame by frame to find the
// start of the beam and the position that must then stay fixed.
TEST(SkillSchedule, TheSatelliteFiresOnceAtItsLowPointHoldsForTheBeamAndClimbsBack) {
    SkillScene scene;
    auto* satellite = &scene.engine()
                           .instantiate(*GameContent::instance->weixing, glm::vec3(0.0f))
                           .addComponent<SkillLaserX>();
    const double cast = scene.engine().time();
    satellite->InitSkillData(scene.Row(DataStruct::LASER, 1, 120), scene.playerSide);
    const engine::ObjectHandle handle = satellite->gameObject().handle();
    double fired = -1;
    int beams = 0;
    bool hadBeam = false;
    glm::vec3 atLow{0.0f};
    // The limit of 12 s ends the loop even if the satellite never removes itself.
    while (handle && scene.engine().time() - cast < 12) {
        scene.tick();
        // The tick may have destroyed the satellite, and the lines below read through a raw
        // pointer to it, so the handle has to be tested again first.
        if (!handle) break;
        const bool beam = static_cast<bool>(satellite->eflaser);
        // Only the change from no beam to beam counts, so a beam that lasts many frames is one
        // shot.
        if (beam && !hadBeam) {
            ++beams;
            fired = scene.engine().time() - cast;
            atLow = satellite->gameObject().transform().position();
        }
        if (beam) EXPECT_EQ(satellite->gameObject().transform().position(), atLow);
        hadBeam = beam;
    }
    EXPECT_EQ(beams, 1);
    EXPECT_NEAR(fired, 2.5, 0.035);
    EXPECT_NEAR(atLow.y, 2.1f, 0.01f);
    EXPECT_FALSE(handle);
    EXPECT_NEAR(scene.engine().time() - cast, 10.0, 0.1) << "5 s of path and 5 s of beam";
    const MissileData& beamRow = *ReadDFData::_instance->GetMissileDataById(1201);
    EXPECT_FLOAT_EQ(beamRow.damage, 120);
    EXPECT_FLOAT_EQ(beamRow.duration, 3);
}

// Variants share an object: NUCLEAR_DIANCI makes a NUCLEAR_BOMB and MISSILE_RAIN_JG a
// MISSILE_RAIN. Each case gets its own scene, so the search by name cannot find the object of an
// earlier case.
TEST(SkillDispatch, EachKindMakesItsObjectAndTheBuffOnlyKindsNone) {
    struct Case {
        DataStruct::Skill_Type type;
        const char* object;  // nullptr: none
    };
    const Case cases[] = {
        {DataStruct::LASER, "Satellite"},
        {DataStruct::NUCLEAR_DIANCI, "NUCLEAR_BOMB"},
        {DataStruct::DOUBLE_ATK, "POINTATTACK"},
        {DataStruct::MISSILE_RAIN_JG, "MISSILE_RAIN"},
        {DataStruct::APCR_SHENGHUA, "SKill_CHUANJIA"},
        {DataStruct::LIUXINGYU, "LIUXINGQUN"},
        {DataStruct::LANCEOFLONGINUS, "SkillLonginus"},
        {DataStruct::CILIFENGBAO, "SKill_CILIFENGBAO"},
        {DataStruct::FENLIEJIGUANG, "SkillSplitbomb"},
        {DataStruct::GUOZAI, "SkillGuozai"},
        {DataStruct::TUJIODER, "SkillTujizhiling"},
        {DataStruct::ALLWEAPONDAMUP, nullptr},
        {DataStruct::SHENGHUAJIACHEN, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SkillScene scene;
        SkillDataStruct row = scene.Row(c.type, 2, 0);
        row.buffper = 7;  // written again from the player's buffs: none here
        scene.ship->UseSkill(row);
        EXPECT_FLOAT_EQ(row.buffper, 0);
        const engine::GameObject* made = c.object ? scene.engine().find(c.object) : nullptr;
        if (c.object) {
            ASSERT_NE(made, nullptr);
            EXPECT_NE(made->getComponent<SkillCast>(), nullptr);
            EXPECT_EQ(made->layer, GLayer::Player);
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
        // The rain picks its targets from this list of the player's ship, so an enemy has to be
        // entered here to be found.
        scene.ship->planetShips.push_back(&ship);
        ships.push_back(&ship);
    }
    ships[1]->choose = 1;
    engine::GameObject& object = scene.engine().createObject("MISSILE_RAIN");
    auto& rain = object.addComponent<SkillRain>();
    std::vector<engine::GameObject*> targets;
    // Each call also marks the ship it returns by raising choose, which is why the same call gives
    // a new answer: first ship 0, then ship 2 because ship 1 is taken, then the planet twice.
    for (int i = 0; i < 4; ++i) targets.push_back(rain.GetPlanetTarget());
    EXPECT_EQ(targets[0], &ships[0]->gameObject());
    EXPECT_EQ(targets[1], &ships[2]->gameObject());
    EXPECT_EQ(targets[2], &scene.planet->gameObject());
    EXPECT_EQ(targets[3], &scene.planet->gameObject());
    // The free ships were raised from 0 to 1 once each, and the one already picked was passed
    // over, not counted again.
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

// GetPlanetTarget raises the ship's choose, and the LockMissile aimed at it has to lower it again
// when it ends, even without a hit. Otherwise the ship would stay taken and later missiles would
// pass it by.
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
    // Launching adds no second mark: the count is still the one from the pick.
    EXPECT_EQ(ship.choose, 1);
    // Destroying the missile directly stands for an end without impact; the mark is checked after
    // the next frame.
    shot->destroy();
    scene.tick();
    EXPECT_EQ(ship.choose, 0);
}

}  // namespace
