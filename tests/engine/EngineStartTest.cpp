// Starting an engine: one at a time, and its log file sees what the services log as they start.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EngineStart, TheLogFileHasWhatThePreferenceStoreLoggedWhileLoading) {
    TestEngine test;
    test.writeDataFile("preferences.json", "{");
    TestEngine::Options options;
    options.logToFile = true;

    test.restart(options);

    EXPECT_NE(readFile(test.dataDir() / "idleshooter.log").find("unreadable preference store"),
              std::string::npos);
}

TEST(EngineStart, ASecondEngineIsRefusedBeforeItTouchesTheDataFolder) {
    TestEngine test;
    test.writeDataFile("preferences.json", "{");  // would be kept aside by a second store loading it
    engine::EngineSettings settings;
    settings.dataDir = test.dataDir();
    settings.logToFile = false;

    EXPECT_THROW(engine::Engine{std::move(settings)}, std::logic_error);

    EXPECT_TRUE(test.engine().dataFolder().exists("preferences.json"));
    EXPECT_EQ(&engine::Engine::current(), &test.engine());
}

}  // namespace
