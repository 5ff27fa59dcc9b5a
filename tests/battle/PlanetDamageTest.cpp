/*
 * Follows a hit through the planet: immunity first, then the number shown and the damage meter,
 * then the shield layers and, once none is left, the hull down to the kill. A broken layer pays
 * gold and swallows the rest of its hit, and the kill ends timers, refills and inhabitants. Most
 * tests set layers and hull by hand, send hits through PlanetScene::Hit and read the outcome from
 * the planet, the gold, the sounds and the analytics lines. The extra values of a hit are a
 * radius, a meter figure and an element, in that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanetScene.h"

namespace {

using planet_scene::Options;
using planet_scene::PlanetScene;

const glm::vec4 kWhite{1.0f};
const glm::vec4 kYellow{1.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

TEST(PlanetShield, LayersHold1000Then900Then810AndAHitNeverReachesPastTheLayerItBreaks) {
    PlanetScene s;  // 3 layers of 1000, 100 gold a layer, hull 5000
    // Picks the second break sound; it has to be queued before the hits, as the draw is taken
    // during the break.
    s.t.random().pushInt(2);
    const int64_t gold = s.Gold();
    struct Step {
        const char* name;
        float hit;
        int levels;
        float point, max;
        int64_t paid;
        float shieldStatic;
    };
    // The steps run on one planet, so each starts from the state the one before left. In the
    // third, 30 of the 100 break the layer and the new one still starts at its full 810. The
    // payment is the running total, 100 for each break.
    const Step steps[] = {
        {"the first layer broken: the second is raised full at 900", 1000, 2, 900, 900, 100, 0.2f},
        {"part of a layer", 870, 2, 30, 900, 100, 0.2f},
        {"100 on the 30 left: one break, one reward, the 70 beyond lost", 100, 1, 810, 810, 200, 0.1f},
        {"the last layer: the shield is gone", 5000, 0, 0, 810, 300, 0.1f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        s.Hit(step.hit);
        EXPECT_EQ(s.planet->ShieldLevel, step.levels);
        EXPECT_FLOAT_EQ(s.planet->ShieldPoint, step.point);
        EXPECT_FLOAT_EQ(s.planet->ShieldPointMax, step.max);
        EXPECT_EQ(s.Gold() - gold, step.paid);
        EXPECT_FLOAT_EQ(s.planet->shieldStatic, step.shieldStatic);
        // The hull stays whole even after 5000 on a last layer of 810: what is left over never
        // passes on.
        EXPECT_EQ(s.planet->Health, 5000.0f);
    }
    // Only the last break plays a break sound.
    EXPECT_EQ(s.Sounds(), std::vector<std::string>{"音乐音效/New/盾破碎2"});
}

TEST(PlanetShield, ABreakWithLayersLeftShowsTheBreakAndThenTheOpeningOfTheNextLayer) {
    PlanetScene s;
    s.Hit(1000);
    EXPECT_TRUE(s.Exists("Break"));
    EXPECT_FALSE(s.Exists("Open"));
    // The break shows at once and the opening follows within 0.2 s. It is gone 0.21 s later, so
    // this check has to fall between the two.
    s.t.engine().runFor(0.2);
    ASSERT_TRUE(s.Exists("Open"));
    EXPECT_EQ(s.t.engine().find("Open")->transform().position(), planet_scene::kCentre);
    s.t.engine().runFor(0.21);
    EXPECT_FALSE(s.Exists("Open"));
}

TEST(PlanetShield, TheLayerRewardAddsTheTitleRankValueToTheRowProfitRaisesItByThePercentAndCutsIt) {
    struct Case {
        const char* name;
        Options options;
        int rowLayers;
        int64_t profit;
        int64_t paid;
    };
    // The rank value is added before the percentage, so the profit buff raises both parts: 1250 *
    // 1.15 = 1437.5, paid as 1437. The row's layer count decides whether anything is paid, even
    // though the planet itself has a layer to lose.
    const Case cases[] = {
        {"the row's profit alone", {}, 3, 1000, 1000},
        {"rank value 250 and +15%: (250 + 1000) x 1.15 = 1437.5", {true, true}, 3, 1000, 1437},
        {"333 x 1.15 = 382.95 is cut, not rounded", {false, true}, 3, 333, 382},
        {"a row without layers pays nothing", {true, true}, 0, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanetScene s(c.options);
        s.t.random().pushInt(2);
        s.row.ShieldLevel = c.rowLayers;
        s.row.ShieldProfit = c.profit;
        // One layer with no strength left and a visible shield is the state just before the last
        // break, which AdjustShield(0) then carries out.
        s.SetLayers(1, 0, 1000);
        s.shield->setActive(true);
        const int64_t gold = s.Gold();
        s.planet->AdjustShield(0);  // the stage flow breaking the last layer again
        EXPECT_EQ(s.Gold() - gold, c.paid);
        EXPECT_EQ(s.planet->ShieldLevel, 0);
        EXPECT_EQ(s.Sounds().size(), c.rowLayers > 0 ? 1u : 0u);
    }
}

TEST(PlanetShield, LayersWithoutStrengthBreakOneAHitSoThePlanetCanStillBeConquered) {
    PlanetScene s;
    // With zero strength in the row each new layer starts at zero too, so a hit of any size has to
    // break it. The first two hits are used up by the layers and pay 100 each; the third is the
    // first to reach the hull.
    s.row.Shield = 0;
    s.SetLayers(2, 0, 0);  // as the set-up leaves them: the shield hidden
    ASSERT_FALSE(s.shield->activeSelf());
    const int64_t gold = s.Gold();
    s.Hit(50);
    EXPECT_EQ(s.planet->ShieldLevel, 1);
    s.Hit(50);
    EXPECT_EQ(s.planet->ShieldLevel, 0);
    EXPECT_EQ(s.Gold() - gold, 200);
    EXPECT_EQ(s.planet->Health, 5000.0f);
    s.Hit(50);
    EXPECT_EQ(s.planet->Health, 4950.0f);
}

TEST(PlanetIntake, EveryHitShowsItsNumberFeedsTheMeterAndGoesThroughTheShieldFirst) {
    struct Case {
        const char* name;
        bool god, guide;
        int levels;
        float health;
        std::vector<float> custom;
        int type;
        const char* number;  // nullptr: none shown
        glm::vec4 color;
        size_t meterHits;
        float healthAfter, shieldAfter;
    };
    // The hull cases keep 1000 shield points with no layers, which shows that the layer count
    // decides where the hit goes. A hit of 250.5 shows as -250 but takes its full amount: 1000 -
    // 250.5 = 749.5.
    const Case cases[] = {
        {"on the hull, in yellow, with its meter figure",
         false,
         false,
         0,
         1000,
         {0, 40},
         2,
         "-250",
         kYellow,
         1,
         749.5f,
         1000},
        {"on the shield: the whole amount is shown",
         false,
         false,
         1,
         1000,
         {0, 40},
         1,
         "-250",
         kWhite,
         1,
         1000,
         749.5f},
        {"only a radius: nothing for the meter",
         false,
         false,
         0,
         1000,
         {3},
         1,
         "-250",
         kWhite,
         0,
         749.5f,
         1000},
        {"immune: miss, nothing else", true, false, 1, 1000, {0, 40}, 1, "Miss", kGrey, 0, 1000, 1000},
        {"immune in the tutorial", false, true, 0, 1000, {0, 40}, 1, "Miss", kGrey, 0, 1000, 1000},
        {"after the kill: ignored", false, false, 0, 0, {0, 40}, 1, nullptr, kWhite, 0, 0, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, because numbers and meter entries would otherwise pile up and
        // spoil the counts.
        PlanetScene s;
        s.SetLayers(c.levels, 1000, 1000);
        s.SetHull(c.health, 1000);
        s.planet->bGod = c.god;
        s.planet->bNewGuide = c.guide;
        s.Hit(250.5f, c.custom, c.type);
        const auto numbers = s.Numbers();
        // The null check comes first because a case without a number has no text to compare with.
        if (c.number) {
            ASSERT_EQ(numbers.size(), 1u);
            EXPECT_EQ(numbers[0]->text, c.number);
            EXPECT_EQ(numbers[0]->color, c.color);
        } else {
            EXPECT_TRUE(numbers.empty());
        }
        EXPECT_EQ(s.meter->tempDpsList.size(), c.meterHits);
        if (c.meterHits) {
            EXPECT_EQ(s.meter->tempDpsList[0].targetNum, 40.0f);
        }
        EXPECT_FLOAT_EQ(s.planet->Health, c.healthAfter);
        EXPECT_FLOAT_EQ(s.planet->ShieldPoint, c.shieldAfter);
    }
}

TEST(PlanetIntake, ThePlanetsResistanceToTheHitsElementLowersItButNeverHeals) {
    struct Case {
        const char* name;
        DataStruct::Buff_Type kind;
        int numberType;
        float number;
        float element;
        float healthAfter;
    };
    // Flat resistance takes 30 off the hit of 100, leaving 70 and a hull of 930; a fraction of
    // 0.25 leaves 75 and 925. Resistance of 150 would make the hit -50, so it has to stop at zero,
    // or the hull would gain.
    const Case cases[] = {
        {"flat resistance of its element", DataStruct::DIANCI_RESIST, 2, 30, 2, 930},
        {"a fraction of it", DataStruct::JIGUANG_RESIST, 1, 0.25f, 3, 925},
        {"another element's resistance", DataStruct::DIANCI_RESIST, 2, 30, 1, 900},
        {"an element outside 1 to 4", DataStruct::SHENGHUA_RESIST, 2, 30, 5, 900},
        {"an unknown number type", DataStruct::SHIDAN_RESIST, 3, 30, 1, 900},
        {"more resistance than the hit: nothing, not a heal", DataStruct::SHENGHUA_RESIST, 2, 150, 4, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanetScene s;
        // Without layers the whole hit lands on the hull, where the effect of the resistance can
        // be read directly.
        s.SetLayers(0, 0, 0);
        s.SetHull(1000, 1000);
        BUFFDataStruct resistance;
        resistance.Function = c.kind;
        resistance.Number_type = c.numberType;
        resistance.Number = c.number;
        s.planet->bufflist = {resistance};
        // The element is the third extra value, so radius and meter figure are filled with zeros
        // to reach its place.
        s.Hit(100, {0, 0, c.element});
        EXPECT_FLOAT_EQ(s.planet->Health, c.healthAfter);
    }
}

TEST(PlanetKill, TheKillStopsTheFightReportsOnceAndFlingsTheInhabitantsWhenTheAnimationEnds) {
    PlanetScene s;
    s.startup->record.UpdatePassedPlanet("1002");
    s.SetLayers(0, 0, 0);
    s.SetHull(10, 1000);  // 1%: 50 inhabitants
    s.planet->SpawnPeoples();
    s.planet->FailedCount = 2;
    // A 60 s tween stands in for the running stage timer; the kill has to stop it long before it
    // would end.
    s.planet->Stagetween[1] = s.t.engine().tweens().value(s.planet->gameObject(), 0, 60, 60, [](float) {});
    const size_t linesBefore = s.Analytics().size();

    s.Hit(10);
    // The second hit is what proves that the kill is reported once: one number, one animation and
    // two analytics lines in all.
    s.Hit(10);  // after the kill: ignored
    EXPECT_EQ(s.planet->Health, 0.0f);
    EXPECT_FALSE(s.planet->Stagetween[1].isActive());
    EXPECT_EQ(s.planet->FailedCount, 0);
    EXPECT_EQ(s.t.engine().prefs().getInt("PlanetFailedCount"), 0);
    EXPECT_FALSE(s.planet->isInvoking("SpawnPeoples"));
    EXPECT_EQ(s.animator->plays(), (std::vector<engine::Animator::PlayRecord>{{0, "PlanetScaleAct", 0}}));
    EXPECT_EQ(s.Numbers().size(), 1u);
    const auto lines = s.Analytics();
    ASSERT_EQ(lines.size(), linesBefore + 2);
    EXPECT_EQ(lines[linesBefore], (nlohmann::json{{"level", "1001"}, {"status", "finished"}}));
    EXPECT_EQ(lines[linesBefore + 1], (nlohmann::json{{"event", "game1"}, {"labels", {{"stage", "1:3"}}}}));

    // The inhabitants stay until the kill animation has ended, then all are flung.
    s.t.engine().runFor(1.4);
    EXPECT_EQ(s.planet->aliens.size(), 50u);
    s.t.engine().runFor(0.2);
    EXPECT_TRUE(s.planet->isAniFinish);
    EXPECT_TRUE(s.planet->aliens.empty());
    EXPECT_EQ(s.planet->curPersons, 0);
}

TEST(PlanetServices, ShieldRipplesHullRepairsAndTheObjectsThatAreThePlanet) {
    PlanetScene s;
    auto* ripple = s.shield->getComponent<engine::ShieldRipple>();
    // A hidden shield takes no ripple, so the same call is made twice, with just the shield's
    // visibility changed in between.
    s.shield->setActive(false);
    s.planet->HitShield({0, 0, 32.5f});
    EXPECT_TRUE(ripple->ripples().empty());
    s.shield->setActive(true);
    s.planet->HitShield({0, 0, 32.5f});
    ASSERT_EQ(ripple->ripples().size(), 1u);
    EXPECT_EQ(ripple->ripples()[0].alpha, 1.0f);

    s.SetHull(4000, 5000);
    s.planet->UpdataHealth(600);
    EXPECT_EQ(s.planet->Health, 4600.0f);
    // 4600 + 600 would be 5200; the repair stops at the maximum of 5000.
    s.planet->UpdataHealth(600);
    EXPECT_EQ(s.planet->Health, 5000.0f);

    EXPECT_TRUE(s.planet->IsPlanetView(s.shield));
    EXPECT_TRUE(s.planet->IsPlanetView(s.mesh));
    // The planet's own object does not count as its view; just the shield and the model do, and
    // null is answered with false.
    EXPECT_FALSE(s.planet->IsPlanetView(&s.planet->gameObject()));
    EXPECT_FALSE(s.planet->IsPlanetView(nullptr));
}

}  // namespace
