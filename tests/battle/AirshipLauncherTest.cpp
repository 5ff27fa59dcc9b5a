/*
 * Checks the launchers that send out equipped airships: their rhythm, the reuse of airships, and
 * what survives when the equipment changes. Each test equips through the manager and then calls
 * OpenAutoShip, which brings the launchers in line with what is equipped. Launches are not
 * reported by the game, so they are inferred from a rise in the number of airships flying between
 * two frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/AirshipGame.h"
#include "battle/StageManager.h"

namespace {

using airship_game::AirshipGame;

// Game time of each launch of `launcher` over `seconds`, seen frame by frame.
std::vector<double> LaunchTimes(AirshipGame& game, double seconds, int launcherIndex = 0) {
    std::vector<double> times;
    const double end = game.engine().time() + seconds;
    int before = game.flying(game.launchers()[static_cast<size_t>(launcherIndex)]);
    // The small margin keeps rounding in the summed frame times from adding one more frame at the
    // end.
    while (game.engine().time() < end - 1e-9) {
        game.frame();
        const int now = game.flying(game.launchers()[static_cast<size_t>(launcherIndex)]);
        // One time is noted per frame with a rise. A flight that ended in the same frame as a
        // launch would hide it, which is why the flights here are long.
        if (now > before) times.push_back(game.engine().time());
        before = now;
    }
    return times;
}

TEST(AirshipLauncher, LaunchesEveryPeriodAtMostFiveInFlightAndReusesAnAirshipWhoseFlightEnded) {
    AirshipGame game;
    game.startFighting();
    game.equipAirship("7001");
    const double opened = game.engine().time();
    game.ship().OpenAutoShip();
    // Has to stop the test on failure, because the lines below index launcher 0.
    ASSERT_EQ(game.launchers().size(), 1u);
    EXPECT_EQ(game.launchers()[0].id, 501);
    EXPECT_FLOAT_EQ(game.launchers()[0].curCD, 3.0f);

    // At 3, 6, 9, 12 and 15 s; at 18 and 21 s all five still fly.
    const auto times = LaunchTimes(game, 22.0);
    ASSERT_EQ(times.size(), 5u);
    // Launch i is due at 3 * (i + 1) s after opening, so the first comes at 3 s and not at once.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - opened, 3.0 * (i + 1), 0.02) << i;
    EXPECT_EQ(game.flying(game.launchers()[0]), 5);

    // The first airship's flight ends; the next period sends the same airship again.
    AirShip* first = engine::componentOf<AirShip>(game.launchers()[0].ship[0]);
    ASSERT_NE(first, nullptr);
    first->EndFlight();
    EXPECT_FALSE(first->Flying());
    // Runs from 22 s to 24.5 s, which holds just one period end, at 24 s.
    const auto again = LaunchTimes(game, 2.5);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NEAR(again[0] - opened, 24.0, 0.02);
    // The same pointer in slot 0 shows that the ended airship was sent again and not replaced by a
    // new one.
    EXPECT_EQ(engine::componentOf<AirShip>(game.launchers()[0].ship[0]), first);
    EXPECT_TRUE(first->Flying());
}

TEST(AirshipLauncher, HidingEndsTheFlightSoAReusedAirshipFliesOnceAndAHiddenOneDoesNotMove) {
    AirshipGame game;
    game.startFighting();
    game.equipAirship("7001");
    game.ship().OpenAutoShip();
    // Just past the first launch at 3 s, so one airship is in the air.
    game.run(3.1);
    AirShip* airship = engine::componentOf<AirShip>(game.launchers()[0].ship[0]);
    ASSERT_NE(airship, nullptr);
    // Taken as a baseline: ending the flight must lower it by one, and the relaunch must bring it
    // back to the same number.
    const size_t tweensFlying = game.engine().tweens().count();
    airship->EndFlight();
    EXPECT_EQ(game.engine().tweens().count(), tweensFlying - 1) << "its flight ended with it";
    const glm::vec3 hiddenAt = airship->gameObject().transform().position();
    // Reaches 5.1 s, still short of the next launch at 6 s, so the hidden airship has no reason to
    // move.
    game.run(2.0);
    EXPECT_EQ(airship->gameObject().transform().position(), hiddenAt);
    game.run(1.0);  // relaunched at 6 s
    ASSERT_TRUE(airship->Flying());
    EXPECT_EQ(game.engine().tweens().count(), tweensFlying) << "one flight, not two";
}

TEST(AirshipLauncher, SynchronisingKeepsStillEquippedLaunchersAndClosesTheOthersWithTheirAirships) {
    AirshipGame game;
    game.startFighting();
    game.equipAirship("7001");
    game.equipAirship("7011");
    game.ship().OpenAutoShip();
    ASSERT_EQ(game.launchers().size(), 2u);
    // Both launchers have sent an airship at 3 s, so slot 0 of each is filled.
    game.run(4.0);
    const engine::ObjectHandle airshipOfA = game.launchers()[0].ship[0];
    const engine::ObjectHandle airshipOfB = game.launchers()[1].ship[0];
    ASSERT_TRUE(airshipOfA && airshipOfB);

    // Unequipping 7011 closes its launcher; its airship goes at once. 7001 keeps its timer and airship.
    UnlockDFManager::_instance->UnloadDF("7011");
    // Read before the second opening; a larger value one frame later shows that the timer ran on
    // and was not restarted.
    const float timeOfA = game.launchers()[0].times;
    game.ship().OpenAutoShip();
    game.frame();
    ASSERT_EQ(game.launchers().size(), 1u);
    EXPECT_EQ(game.launchers()[0].id, 501);
    EXPECT_GT(game.launchers()[0].times, timeOfA);
    EXPECT_TRUE(airshipOfA);
    EXPECT_FALSE(airshipOfB);

    // A level-up changes the row: the old launcher closes and a new one starts a new period.
    UnlockDFManager::_instance->AddDFFragment("7001", 10);
    // The level-up itself must succeed, or the launcher would rightly keep row 501 and the checks
    // below would mean nothing.
    ASSERT_TRUE(UnlockDFManager::_instance->UpDFLevel("7001"));
    game.ship().OpenAutoShip();
    game.frame();
    ASSERT_EQ(game.launchers().size(), 1u);
    EXPECT_EQ(game.launchers()[0].id, 502);
    // One frame into the new period the timer stands near 0, whereas the old one had already run
    // for over 4 s of game time.
    EXPECT_LT(game.launchers()[0].times, 0.1f);
    EXPECT_FALSE(airshipOfA);

    // A victory closes every launcher.
    game.ship().GameOver(1);
    EXPECT_TRUE(game.launchers().empty());
}

}  // namespace
