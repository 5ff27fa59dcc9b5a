/*
 * Tests the Laser projectile on a battle range: its wind-up, the damage ticks of the lit beam,
 * what it can strike and how far, and its sounds. Each test fires a beam through BeamRange,
 * advances the engine by whole frames, then reads the hits recorded by the planet, the player or
 * an enemy ship. Nothing is struck until the wind-up has run and one more frame has passed. From
 * then on damage follows contact time: a tick falls due after DamageInterval and charges all the
 * contact since the last one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BattleRange.h"
#include "battle/GLayer.h"
#include "battle/Laser.h"
#include "battle/ProjectileKinds.h"

namespace {

using battle_range::BattleRange;
using battle_range::RecordedHit;

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr double kFrame = BattleRange::kFrame;
// The first strike ticks at once and is charged a whole interval on top of its own frame, so its
// amount is the rate times this sum.
constexpr float kFirstTick = Laser::DamageInterval + static_cast<float>(kFrame);

constexpr const char* kBeamTemplate = R"({
  "components": [{"kind": "Laser"}],
  "children": [{"name": "Line"}, {"name": "FXef"}]
})";

// duration 2 and damage 80: 40 a second; dps 20: 10 a second.
MissileData Row(int damageAttri = 3) {
    // The planet receives these back with each tick: damagetype as the hit's type, and as custom
    // values the radius, the meter share of the tick and damageAttri, in that order.
    MissileData row;
    row.id = 1211;
    row.duration = 2;
    row.damage = 80;
    row.dps = 20;
    row.radius = 2;
    row.damagetype = 3;
    row.damageAttri = damageAttri;
    return row;
}

// A battle range that can fire beams. The projectile kinds are registered in the constructor
// because the template names its component by the kind "Laser".
struct BeamRange : BattleRange {
    BeamRange() {
        AddProjectileKinds(engine().templates().kinds());
        t.writeAsset("Prefab/Laser/Test.json", kBeamTemplate);
    }
    // Places the beam at the muzzle facing along the direction, then hands it its target, row and
    // shooter. The side picks the shooting unit, which decides what the beam may strike. The
    // returned reference lasts only as long as the beam's object.
    Laser& fire(int side, glm::vec3 from, glm::vec3 direction, engine::GameObject* target,
                const MissileData& row = Row()) {
        engine::GameObject* object =
            engine().instantiate("Prefab/Laser/Test", from, engine::Transform::lookRotation(direction));
        auto& laser = *object->getComponent<Laser>();
        laser.InitProjectile(target, row, &unit(side));
        return laser;
    }
    // Runs the wind-up and the first lit frame, which ticks at once.
    void light() { run(Laser::DelayFireLineTime + kFrame); }
};

// The handle must refer to a live object, as the pointer is not checked.
glm::vec3 Scale(const engine::ObjectHandle& handle) {
    return handle.get()->transform().localScale();
}

// Follows one beam through its stages: dark during the wind-up, lit on the frame that ends it,
// striking one frame later. The per-second rates are already known when it is fired.
TEST(Laser, NothingHappensBeforeTheWindUpEndsThenTheFirstLitFrameTicks) {
    BeamRange range;
    Laser& laser = range.fire(GLayer::Player, {0, 0, 10}, kForward, range.planetObject);
    EXPECT_FALSE(laser.Line->activeSelf());
    EXPECT_FALSE(laser.FXef->activeSelf());
    EXPECT_FLOAT_EQ(laser.damageper, 40);
    EXPECT_FLOAT_EQ(laser.dpsper, 10);

    // Stops one frame short of the end, so that the next single frame shows exactly when the beam
    // lights.
    range.run(Laser::DelayFireLineTime - kFrame);
    EXPECT_FALSE(laser.Initialized);
    EXPECT_FALSE(laser.Line->activeSelf());
    range.run(kFrame);
    EXPECT_TRUE(laser.Initialized) << "the wind-up ends 2 s after firing";
    EXPECT_TRUE(laser.Line->activeSelf());
    EXPECT_TRUE(range.planet->hits.empty());

    range.run(kFrame);
    ASSERT_EQ(range.planet->hits.size(), 1u);
    const RecordedHit& first = range.planet->hits[0];
    // The near face of the shield: 40 - 7.5 = 32.5.
    const glm::vec3 onShield{0, 0, 40 - PlanetView::ShiledRadius};
    EXPECT_FLOAT_EQ(first.amount, 40 * kFirstTick);
    EXPECT_EQ(first.type, 3);
    EXPECT_EQ(first.causerObject, &laser.gameObject());
    EXPECT_EQ(first.point, onShield);
    ASSERT_EQ(first.custom.size(), 3u);
    EXPECT_FLOAT_EQ(first.custom[0], 2);
    EXPECT_FLOAT_EQ(first.custom[1], 10 * kFirstTick);
    EXPECT_FLOAT_EQ(first.custom[2], 3);
    EXPECT_TRUE(laser.FXef->activeSelf());
    EXPECT_EQ(laser.FXef->transform().position(), onShield);
    // The beam runs from z 10 to 32.5, which is 22.5 units, and the line's y scale is 0.45 of
    // that, 10.125.
    EXPECT_EQ(Scale(laser.Line), glm::vec3(0.5f, 22.5f * 0.45f, 0.5f));

    // A second of contact later: ticks of at least 0.15 s (three frames), 40 for each second of contact.
    range.run(1 - kFrame);
    // The first tick covers one frame and the five others three each, so 1 + 5 x 3 = 16 frames
    // fill the second. The total is 40 x 1.15 = 46, because the first tick was charged an extra
    // 0.15 s.
    const auto& hits = range.planet->hits;
    EXPECT_EQ(hits.size(), 6u);
    float total = 0;
    for (const auto& hit : hits) total += hit.amount;
    EXPECT_FLOAT_EQ(total, 40 * (1 + Laser::DamageInterval));
    EXPECT_FLOAT_EQ(hits.back().amount, 40 * 3 * kFrame);
}

TEST(Laser, ATickDealsTheTimeSinceTheLastTickToWhateverItStrikes) {
    enum class Struck { Planet, Player, Ship };
    struct Case {
        const char* name;
        int side;
        glm::vec3 from;
        glm::vec3 direction;
        Struck struck;
    };
    for (const Case& c : {Case{"the planet", GLayer::Player, {0, 0, 10}, kForward, Struck::Planet},
                          Case{"the player's ship", GLayer::Planet, {0, -4.6f, 20}, kBack, Struck::Player},
                          Case{"an enemy ship", GLayer::Player, {0, 0, 10}, kForward, Struck::Ship}}) {
        SCOPED_TRACE(c.name);
        BeamRange range;
        // When the ship is not the one to be struck it stands 30 units to the side, out of the
        // beam's way.
        auto& ship = range.enemyShip(c.struck == Struck::Ship ? glm::vec3{0, 0, 20} : glm::vec3{30, 0, 0});
        // Bound as a reference, since the hits are added after this point.
        const auto& hits = c.struck == Struck::Planet   ? range.planet->hits
                           : c.struck == Struck::Player ? range.player->hits
                                                        : ship.hits;
        range.fire(c.side, c.from, c.direction, range.planetObject);
        range.light();
        ASSERT_EQ(hits.size(), 1u);
        // One frame of twice the interval gives a single hit of 40 x 0.3 = 12, not two hits of one
        // interval each.
        range.engine().tick(0.3);

        ASSERT_EQ(hits.size(), 2u);
        EXPECT_FLOAT_EQ(hits[1].amount, 40 * 0.3f);
        // Only the planet is given the damage type and the custom values. The player and the enemy
        // ship get a bare amount.
        if (c.struck == Struck::Planet) {
            EXPECT_EQ(hits[1].type, 3);
            ASSERT_EQ(hits[1].custom.size(), 3u);
            EXPECT_FLOAT_EQ(hits[1].custom[1], 10 * 0.3f);
        } else {
            EXPECT_EQ(hits[1].type, 0);
            EXPECT_TRUE(hits[1].custom.empty());
        }
        // Two hits over all three targets means that nothing besides the intended one was struck.
        EXPECT_EQ(range.planet->hits.size() + range.player->hits.size() + ship.hits.size(), 2u);
    }
}

// Turns the beam away and back to show that only contact counts towards a tick. With nothing in
// front the line takes a fixed y scale of 500 and the hit effect stays hidden.
TEST(Laser, PointedAtNothingItDrawsFullLengthAndDealsNothingUntilItStrikesAgain) {
    BeamRange range;
    Laser& laser = range.fire(GLayer::Player, {0, 0, 10}, kBack, range.planetObject);
    range.run(Laser::DelayFireLineTime + 1);
    EXPECT_TRUE(range.planet->hits.empty());
    EXPECT_FALSE(laser.FXef->activeSelf());
    EXPECT_EQ(Scale(laser.Line), glm::vec3(0.5f, 500, 0.5f));

    // The first frame it strikes ticks at once.
    laser.gameObject().transform().setLocalRotation(engine::Transform::lookRotation(kForward));
    range.run(kFrame);
    ASSERT_EQ(range.planet->hits.size(), 1u);
    EXPECT_FLOAT_EQ(range.planet->hits[0].amount, 40 * kFirstTick);

    // Time pointed away is not charged: the next tick comes after 0.15 s of contact.
    laser.gameObject().transform().setLocalRotation(engine::Transform::lookRotation(kBack));
    range.run(1);
    laser.gameObject().transform().setLocalRotation(engine::Transform::lookRotation(kForward));
    // Two frames of new contact are still under 0.15 s, so no hit is added although a whole second
    // has passed since the last one. The third frame brings the tick, charged for three frames.
    range.run(2 * kFrame);
    EXPECT_EQ(range.planet->hits.size(), 1u);
    range.run(kFrame);
    ASSERT_EQ(range.planet->hits.size(), 2u);
    EXPECT_FLOAT_EQ(range.planet->hits[1].amount, 40 * 3 * kFrame);
}

// Runs one beam per case up to its first possible strike and compares who was hit and where.
TEST(Laser, ABeamStrikesOnlyTheOtherSideWithinItsRange) {
    struct Case {
        const char* name;
        int side;
        glm::vec3 from;
        glm::vec3 direction;
        bool shieldShown;
        std::optional<glm::vec3> inhabitantAt;
        std::optional<glm::vec3> planetPoint;  // none: nothing is struck
        bool playerStruck = false;
    };
    // With the shield hidden the beam reaches the body at 40 - 5 = 35. The last two cases bracket
    // the range: from -167.5 a reach of 200 ends exactly on the shield at 32.5, while from -167.6
    // it ends at 32.4, just short.
    const Case cases[] = {
        {"a player's beam passes its own ship", GLayer::Player, {0, -4.6f, 20}, kBack, true, {}, {}},
        {"a player's beam passes the inhabitants to the body",
         GLayer::Player,
         {0, 0, 10},
         kForward,
         false,
         glm::vec3{0, 0, 30},
         glm::vec3{0, 0, 35}},
        {"a planet-side beam passes the planet's shield", GLayer::Planet, {0, 0, 20}, kForward, true, {}, {}},
        {"a planet-side beam strikes the player's ship",
         GLayer::Planet,
         {0, -4.6f, 20},
         kBack,
         true,
         {},
         {},
         true},
        {"a beam of neither side strikes the layers above its own",
         0,
         {0, 0, 10},
         kForward,
         true,
         {},
         glm::vec3{0, 0, 32.5f}},
        {"a beam reaches 200 units",
         GLayer::Player,
         {0, 0, -167.5f},
         kForward,
         true,
         {},
         glm::vec3{0, 0, 32.5f}},
        {"a beam reaches no further", GLayer::Player, {0, 0, -167.6f}, kForward, true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeamRange range;
        range.shield->setActive(c.shieldShown);
        if (c.inhabitantAt) range.inhabitant(*c.inhabitantAt);
        Laser& laser = range.fire(c.side, c.from, c.direction, range.planetObject);
        range.light();
        EXPECT_EQ(range.player->hits.size(), c.playerStruck ? 1u : 0u);
        // The hit effect shows exactly when something was struck, be it the planet or the player.
        EXPECT_EQ(laser.FXef->activeSelf(), c.planetPoint.has_value() || c.playerStruck);
        if (!c.planetPoint) {
            EXPECT_TRUE(range.planet->hits.empty());
            continue;
        }
        ASSERT_EQ(range.planet->hits.size(), 1u);
        EXPECT_NEAR(glm::distance(range.planet->hits[0].point, *c.planetPoint), 0.0f, 1e-3f);
    }
}

// Both beams are given the same row object, which is changed between the two shots. The first must
// still deal by the old values, so a beam may not look at the row again after it is fired.
TEST(Laser, ABeamInFlightKeepsTheRowItWasFiredWith) {
    BeamRange range;
    MissileData row = Row();
    const Laser& first = range.fire(GLayer::Player, {0, 0, 10}, kForward, range.planetObject, row);
    // An enemy ship's shot of the same id rewrites the shared row before it fires.
    row.duration = 2.5f;
    row.damage = 1;
    row.radius = 0;
    row.damagetype = 0;
    row.dps = 0;
    const Laser& second = range.fire(GLayer::Player, {0, 0, 10}, kForward, range.planetObject, row);
    range.light();

    // Both beams strike the same spot in the same frame, so the hits are told apart by the object
    // that caused them.
    const auto early = range.planet->hitsBy(first.gameObject());
    ASSERT_EQ(early.size(), 1u);
    EXPECT_FLOAT_EQ(early[0].amount, 40 * kFirstTick);
    EXPECT_EQ(early[0].type, 3);
    ASSERT_EQ(early[0].custom.size(), 3u);
    EXPECT_FLOAT_EQ(early[0].custom[0], 2);
    EXPECT_FLOAT_EQ(early[0].custom[1], 10 * kFirstTick);
    const auto late = range.planet->hitsBy(second.gameObject());
    ASSERT_EQ(late.size(), 1u);
    // The second beam's rate is 1 / 2.5 = 0.4 a second. Its damageAttri was left alone and still
    // arrives as 3.
    EXPECT_FLOAT_EQ(late[0].amount, 0.4f * kFirstTick);
    EXPECT_EQ(late[0].type, 0);
    EXPECT_EQ(late[0].custom, (std::vector<float>{0, 0, 3}));
}

TEST(Laser, TheWindUpSoundsTheElementAndTheLitBeamLoopsForTheRowsDuration) {
    const std::vector<std::string> windUps{"音乐音效/音效/飞机-激光普通", "音乐音效/音效/飞机-激光闪电",
                                           "音乐音效/音效/飞机-激光激光", "音乐音效/音效/飞机-激光毒气"};
    const std::string loop = "音乐音效/音效/飞机-激光循环";
    // Elements 1 to 4 have a wind-up sound, found at index element - 1. Values 0 and 5 lie just
    // outside on either side and must be silent until the loop starts, 2 s after firing.
    for (int element = 0; element <= 5; ++element) {
        SCOPED_TRACE(element);
        BeamRange range;
        range.writeClips(windUps);
        range.writeClips({loop});
        const double start = range.engine().time();
        range.fire(GLayer::Player, {0, 0, 10}, kForward, range.planetObject, Row(element));
        range.run(Laser::DelayFireLineTime);

        std::vector<BattleRange::Sound> expected;
        if (element >= 1 && element <= 4) expected.push_back({start, windUps[element - 1], true});
        expected.push_back({start + Laser::DelayFireLineTime, loop, true});
        EXPECT_EQ(range.sounds(), expected);
    }
}

}  // namespace
