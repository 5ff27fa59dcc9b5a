/*
 * Checks the install time that the SDKFuc hub keeps in the preferences as text holding UTC
 * seconds: at a first start, after a restart and with a value already present.
 */
#include <gtest/gtest.h>

#include "engine/core/DeviceClock.h"
#include "platform/SDKFuc.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

int64_t StartServices(TestEngine& game) {
    auto& hub = game.engine().createObject("SDKFuc").addComponent<SDKFuc>();
    game.engine().tick(1.0 / 60);
    return hub.GetInstallTime();
}

TEST(InstallTime, StoredAtTheFirstStartAndKeptAfterwards) {
    TestEngine game;
    const int64_t installed = game.clock().utcSeconds();
    EXPECT_EQ(StartServices(game), installed);
    EXPECT_EQ(game.engine().prefs().getString("InstallTime"), std::to_string(installed));

    // With a day added to the clock, a start that overwrote the stored time would return a value
    // 86400 too large.
    game.clock().advance(86400);
    game.restart();
    EXPECT_EQ(StartServices(game), installed) << "a later start keeps the first install time";
}

TEST(InstallTime, AStoredValueIsReturnedAsItIs) {
    TestEngine game;
    game.engine().prefs().setString("InstallTime", "1500000000");
    EXPECT_EQ(StartServices(game), 1500000000);
    EXPECT_EQ(game.engine().prefs().getString("InstallTime"), "1500000000");
}

}  // namespace
