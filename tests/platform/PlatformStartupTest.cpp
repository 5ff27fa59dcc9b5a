/*
 * Starts the SDKFuc hub in a test engine and checks what it leaves behind: the order of its log
 * lines, the components on its object, the crash report file and the device id. StartServices runs
 * one tick because the hub starts there, not when the component is added; the sign-in needs
 * further engine time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "platform/CAdsManager.h"
#include "platform/CrashReportService.h"
#include "platform/SDKFuc.h"
#include "state/FileHelper.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

SDKFuc& StartServices(TestEngine& game) {
    auto& hub = game.engine().createObject("SDKFuc").addComponent<SDKFuc>();
    game.engine().tick(engine::Engine::kHeadlessStep);
    return hub;
}

TEST(PlatformStartup, StartsTheServicesInOrderThenSignsInHalfASecondLater) {
    TestEngine game;
    game.writeAsset("Settings/SDKContent.json", R"({"Channel": "GooglePlay", "brimletkey": "k3y"})");
    engine::LogCapture log;
    SDKFuc& hub = StartServices(game);

    // Other log lines may fall between the steps, so the log is first filtered to these six;
    // comparing the whole list then catches wrong order, gaps and repeats.
    std::vector<std::string> road;
    for (const std::string& line : log.lines())
        for (const char* step : {" SDKFuc___start ", "NoLogEnvent = False", "analytics: start",
                                 "attribution: start", "crash report: start", " SDKFuc___end "})
            if (line == step) road.push_back(line);
    EXPECT_EQ(road,
              (std::vector<std::string>{" SDKFuc___start ", "NoLogEnvent = False", "analytics: start",
                                        "attribution: start", "crash report: start", " SDKFuc___end "}));
    EXPECT_EQ(hub.content.Channel, "GooglePlay");
    EXPECT_FALSE(log.contains("k3y"));
    EXPECT_NE(hub.gameObject().getComponent<FileHelper>(), nullptr);
    EXPECT_NE(hub.gameObject().getComponent<CAdsManager>(), nullptr);

    // Looking at about 0.4 s and again at 0.6 s brackets the half-second delay, so a sign-in that
    // comes too early or too late fails.
    game.engine().runFor(0.4);
    EXPECT_FALSE(log.contains(" GPUser = "));
    game.engine().runFor(0.2);
    EXPECT_EQ(log.count(" GPUser = local player"), 1);
    EXPECT_TRUE(log.contains("analytics dependencies available"));
}

TEST(PlatformStartup, ErrorLinesOfTheLogGoToTheCrashReport) {
    TestEngine game;
    StartServices(game);
    engine::Log::info("a plain line");
    engine::Log::error("a failure");
    const std::string report = game.engine().dataFolder().read(LogFileCrashReport::kFileName).value_or("");
    EXPECT_NE(report.find(SDKFuc::deviceid + " a failure"), std::string::npos);
    EXPECT_EQ(report.find("a plain line"), std::string::npos);
}

TEST(PlatformStartup, TheDeviceIdIsMadeOnceForTheInstallation) {
    // A copy is needed because deviceid is static and takes a new value when another engine starts
    // its services.
    std::string device;
    {
        TestEngine game;
        StartServices(game);
        device = SDKFuc::deviceid;
        EXPECT_EQ(device.size(), 32u);
        EXPECT_EQ(device.find_first_not_of("0123456789abcdef"), std::string::npos);

        game.restart();
        StartServices(game);
        EXPECT_EQ(SDKFuc::deviceid, device);
    }
    // A separate engine acts as another installation without the stored id, whereas restart keeps
    // what the first one stored.
    TestEngine other;
    StartServices(other);
    EXPECT_NE(SDKFuc::deviceid, device);
}

}  // namespace
