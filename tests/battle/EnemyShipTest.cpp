// The base of the enemy ships: the health bar, the per-frame step and the target list.
#include <gtest/gtest.h>

#include <algorithm>

#include "EnemyRange.h"
#include "battle/EnemyShip.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"

namespace {

using enemy_range::EnemyRange;

float Fill(const EnemyShip& ship) {
    // Relies on the bar's first child being the fill image. The ship must already have its bar, or
    // the chain dereferences null.
    return ship.blood->children().front()->getComponent<engine::Image>()->fillAmount();
}

bool Targeted(const EnemyRange& range, const EnemyShip* ship) {
    // Compares addresses only, so it may be asked about a ship that has already been removed.
    return std::ranges::find(range.player->planetShips, ship) != range.player->planetShips.end();
}

TEST(EnemyShip, TheHiddenHealthBarHangsUnderTheChildHPScaledByTheShipsKind) {
    struct Case {
        int Type;
        float scale;
    };
    // Types 2 and 3 get 0.7, 4 to 6 get 0.85 and 7 gets full size. Types 0 and 9 cover values
    // outside that range, which fall back to 0.7.
    for (const Case& c : {Case{2, 0.7f}, Case{3, 0.7f}, Case{4, 0.85f}, Case{5, 0.85f}, Case{6, 0.85f},
                          Case{7, 1.0f}, Case{0, 0.7f}, Case{9, 0.7f}}) {
        SCOPED_TRACE("Type " + std::to_string(c.Type));
        EnemyRange range;
        PlanetShip& ship = range.Ship(EnemyRange::Row(c.Type, 100), {0, 0, 30});
        EXPECT_EQ(ship.Type, c.Type);
        ASSERT_TRUE(ship.blood);
        EXPECT_EQ(ship.blood->parent(), ship.HP.get());
        EXPECT_EQ(ship.HP->name(), "HP");
        EXPECT_EQ(ship.blood->transform().localScale(), glm::vec3(c.scale, c.scale, 1.0f));
        EXPECT_FALSE(ship.blood->activeSelf());
    }
}

TEST(EnemyShip, AHitFreesTheShipForTargetingAndShowsItsHealthOnTheBar) {
    EnemyRange range;
    PlanetShip& ship = range.Ship(EnemyRange::Row(2, 80), {0, 0, 30});
    // Starts from 1 so that the reset to 0 by the hit can be seen.
    ship.choose = 1;
    ship.TakeDamage(20, 0, range.playerObject, glm::vec3(0.0f), {});
    EXPECT_EQ(ship.choose, 0);
    EXPECT_TRUE(ship.blood->activeSelf());
    // 80 health less 20 leaves 60, and 60 / 80 is 0.75.
    EXPECT_FLOAT_EQ(Fill(ship), 0.75f);
}

TEST(EnemyShip, TheBarHidesAFifthOfASecondAfterTheLastOfAQuickSeriesOfHitsAndShowsAgainOnTheNext) {
    EnemyRange range;
    PlanetShip& ship = range.Ship(EnemyRange::Row(2, 100), {0, 0, 30});
    engine::GameObject* bar = ship.blood.get();
    // Four hits 0.1 s apart span 0.4 s, twice the time the bar stays up. It would vanish midway if
    // a hit did not restart the wait.
    for (int hit = 0; hit < 4; ++hit) {
        ship.TakeDamage(10, 0, range.playerObject, glm::vec3(0.0f), {});
        range.run(0.1);
        EXPECT_TRUE(bar->activeSelf()) << "0.1 s after hit " << hit;
    }
    range.run(0.05);
    EXPECT_TRUE(bar->activeSelf()) << "0.15 s after the last hit";
    range.run(0.1);
    EXPECT_FALSE(bar->activeSelf()) << "0.25 s after the last hit";
    // Four hits of 10 leave 60 of 100; the fill can still be read while the bar is hidden.
    EXPECT_FLOAT_EQ(Fill(ship), 0.6f);

    ship.TakeDamage(10, 0, range.playerObject, glm::vec3(0.0f), {});
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(Fill(ship), 0.5f);
    range.run(0.15);
    EXPECT_TRUE(bar->activeSelf());
    range.run(0.1);
    EXPECT_FALSE(bar->activeSelf());
}

TEST(EnemyShip, EveryFrameAShipTurnsItsBarToTheWorldsForwardAndGoesOnceThePlanetIsDeadButAnAttackerKeepsOn) {
    EnemyRange range;
    engine::GameObject* crossing = range.engine().instantiate("Prefab/AirShip/S", glm::vec3(5, 0, 30));
    // A bare EnemyShip shows the base behaviour, beside a PlanetShip that departs from it. It
    // skips InitAirship, so its bar and its place in the target list are set up by hand.
    auto& ship = crossing->addComponent<EnemyShip>();
    ship.InitBlood(6);
    range.player->planetShips.push_back(&ship);
    // Taken now because `crossing` and `ship` dangle once the ship is removed; a handle can still
    // be asked whether its object exists.
    const engine::ObjectHandle crossingLeft = crossing->handle();
    PlanetShip& attacker = range.Ship(EnemyRange::Row(2, 100), {-5, 0, 30});
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // A quarter turn about Y points the ships along +X, so a bar held to the world's +Z differs
    // clearly from one that turns with its ship.
    crossing->transform().setRotation(turned);
    attacker.gameObject().transform().setRotation(turned);

    range.run(0.05);
    const glm::vec3 forward{0, 0, 1};
    EXPECT_NEAR(glm::distance(ship.blood->transform().forward(), forward), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(attacker.blood->transform().forward(), turned * forward), 0.0f, 1e-5f)
        << "an attacker's bar keeps its place under HP";
    EXPECT_TRUE(Targeted(range, &ship));
    EXPECT_TRUE(Targeted(range, &attacker));

    // Zero health is what makes the planet dead for the ships. The base ship removes itself on a
    // following frame, while the attacker stays and remains a target.
    range.planet->Health = 0;
    range.run(0.05);
    EXPECT_FALSE(crossingLeft);
    EXPECT_FALSE(Targeted(range, &ship)) << "a removed ship leaves the targets";
    EXPECT_TRUE(attacker.gameObject().handle());
    EXPECT_TRUE(Targeted(range, &attacker));

    // The attacker outlived the planet, so it is destroyed here to show that its removal clears
    // its target entry too.
    attacker.gameObject().destroy();
    range.run(0.05);
    EXPECT_TRUE(range.player->planetShips.empty());
}

}  // namespace
