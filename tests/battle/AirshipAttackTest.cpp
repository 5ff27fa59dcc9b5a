/*
 * Checks how airships attack and how an assault order speeds up their launchers, by running the
 * real game frame by frame. The first two tests launch one airship directly from a data row and
 * watch the scene objects its attack creates. The third equips an airship and a skill, presses the
 * skill button and follows the time scale of the launcher's timer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/AirshipGame.h"
#include "battle/GLayer.h"
#include "battle/SkillItem.h"
#include "battle/SkillList.h"
#include "battle/SkillTujizhiling.h"
#include "engine/widgets/Button.h"

namespace {

using airship_game::AirshipGame;

// Counts the planet's children that carry the aim name; each comparison adds 0 or 1. The salvo
// test takes a rise in this count as a missile fired.
size_t PlanetAimObjects(AirshipGame& game) {
    size_t count = 0;
    for (const engine::GameObject* child : game.planet().gameObject().children())
        count += child->name() == "t_" + game.planet().gameObject().name();
    return count;
}

TEST(AirshipAttack, ASalvoIsItsMissilesATenthOfASecondApartFromPointOneEachWithAnEqualShare) {
    AirshipGame game;
    game.startFighting();
    AirShip& airship = game.launchAirship(521);
    EXPECT_EQ(airship.gameObject().layer, GLayer::Player);
    double atPointOne = -1;
    std::vector<double> fired;
    size_t before = PlanetAimObjects(game);
    // The 600 frames bound the wait, and the limit of 5 leaves room to notice a missile too many,
    // since row 521 fires 4.
    for (int frame = 0; frame < 600 && fired.size() < 5; ++frame) {
        game.frame();
        if (atPointOne < 0 && airship.CurWayPoint >= 1) atPointOne = game.engine().time();
        const size_t now = PlanetAimObjects(game);
        for (size_t k = before; k < now; ++k) fired.push_back(game.engine().time());
        before = now;
    }
    ASSERT_GE(atPointOne, 0);
    ASSERT_EQ(fired.size(), 4u) << "no enemy ship: every missile at the planet";
    // Expected offsets are 0, 0.1, 0.2 and 0.3 s; the tolerance is a little more than one frame of
    // 1/60 s.
    for (size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i] - atPointOne, 0.1 * i, 0.02) << i;
    const MissileData& row = *ReadDFData::_instance->GetMissileDataById(1001);
    EXPECT_FLOAT_EQ(row.damage, airship.damage / 4);
    EXPECT_EQ(row.damagetype, DamageAirship);
    EXPECT_EQ(row.damageAttri, 2);
}

TEST(AirshipAttack, ASweepStopsTheFlightAndAnAirshipRemovedMidSweepTakesItsAimObject) {
    AirshipGame game;
    game.startFighting();
    AirShip& airship = game.launchAirship(531);
    const engine::ObjectHandle handle = airship.gameObject().handle();
    // Row 531 sweeps a beam, and the appearance of LaserTarget marks the moment the sweep begins.
    for (int frame = 0; frame < 600 && !game.engine().find("LaserTarget"); ++frame) game.frame();
    ASSERT_NE(game.engine().find("LaserTarget"), nullptr);
    const glm::vec3 halted = airship.gameObject().transform().position();
    game.run(1.5);
    EXPECT_EQ(airship.gameObject().transform().position(), halted) << "it sweeps at a halt";
    EXPECT_TRUE(airship.eflaser) << "the beam is out";
    airship.gameObject().destroy();
    game.run(1.0);
    EXPECT_FALSE(handle);
    EXPECT_EQ(game.engine().find("LaserTarget"), nullptr);
}

TEST(AirshipAttack, AssaultOrdersSpeedTheLaunchersUntilTheLastEndsAndACutOfTheWholePeriodIsClamped) {
    AirshipGame game;
    game.startFighting();
    game.equipAirship("7001");
    game.equipSkill(DataStruct::TUJIODER);
    game.ship().OpenAutoShip();
    game.frame();
    SkillItem& slot = *SkillList::_instance->skillsList.at(0);
    ASSERT_TRUE(engine::componentOf<engine::Button>(slot.skillBtn)->click());
    game.frame();
    // Reads the launcher again at each call. A cut of 5000 is 50 %, so the 3 s period becomes 1.5
    // s and the scale 1 / (1 - 0.5) = 2.
    const auto scale = [&game] { return game.launchers().at(0).to.timeScale(); };
    EXPECT_FLOAT_EQ(scale(), 2.0f) << "half the period";

    // A second order of 8 s, 2 s into the first: the first's end leaves the timers fast.
    game.run(2.0);
    SkillDataStruct second = *ReadSkillData::_instance->GetData(DataStruct::TUJIODER, 1);
    // Changes a copy, so the skill table keeps its own buff. Buff 904 has a cut of 0 and lasts
    // from 2 s to 10 s.
    second.BuffID = {904};
    game.engine()
        .createObject("SkillTujizhiling")
        .addComponent<SkillTujizhiling>()
        .InitSkillData(second, &game.ship().gameObject());
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    // Now 5.5 s after the first press: the first order ended at 5 s and the second still runs. The
    // next 5 s lead to 10.5 s, past the end of both.
    game.run(3.5);
    EXPECT_EQ(game.ship().AssaultOrders, 1);
    EXPECT_FLOAT_EQ(scale(), 2.0f);
    game.run(5.0);
    EXPECT_EQ(game.ship().AssaultOrders, 0);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    // A cut of 120 %: the timers run fast, but finitely.
    ReadSkillManage::_instance->AddSkillFragment(DataStruct::TUJIODER, 5);
    ASSERT_TRUE(ReadSkillManage::_instance->UpSkillLevel(DataStruct::TUJIODER));
    // Waits out the cool-down so that the button takes a second press, this time with the level 2
    // row.
    game.run(10.0);
    ASSERT_TRUE(engine::componentOf<engine::Button>(slot.skillBtn)->click());
    game.frame();
    // A 120 % cut would leave a negative period, 3 - 3.6 s, so the scale is checked against a
    // range and not an exact value.
    EXPECT_GT(scale(), 2.0f);
    EXPECT_LE(scale(), 10.0f);
}

}  // namespace
