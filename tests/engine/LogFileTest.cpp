// The log file: rotated at its limit with one older file kept; debug lines only when asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class LogFile : public ::testing::Test {
protected:
    ~LogFile() override {
        engine::Log::openFile({});
        engine::Log::setDebug(false);
    }
    testing_support::TemporaryFolder folder;
    fs::path path = folder.path() / "idleshooter.log";
};

TEST_F(LogFile, IsRotatedAtItsLimitKeepingOneOlderFile) {
    engine::Log::setEcho(engine::LogLevel::Error, false);
    engine::Log::openFile(path, 100);
    for (int i = 0; i < 30; ++i)
        engine::Log::info("line " + std::to_string(i));  // "info: line N\n": 13-14 bytes

    EXPECT_LE(fs::file_size(path), 100u);
    EXPECT_LE(fs::file_size(path.string() + ".1"), 100u);
    EXPECT_FALSE(fs::exists(path.string() + ".2"));
    const std::string newest = ReadAll(path);
    EXPECT_TRUE(newest.ends_with("info: line 29\n")) << newest;
    EXPECT_NE(ReadAll(path.string() + ".1").find("info: line "), std::string::npos);

    // A file already past its limit from an earlier run is rotated before the next line.
    engine::Log::openFile(path, 10);
    engine::Log::info("after a restart");
    EXPECT_EQ(ReadAll(path), "info: after a restart\n");
    engine::Log::setEcho(engine::LogLevel::Warning, true);
}

TEST_F(LogFile, DebugLinesReachTheFileOnlyWhenAskedForAndSinksAlways) {
    engine::Log::openFile(path);
    engine::LogCapture capture;
    engine::Log::debug("SAVE DATA:[1]");
    engine::Log::info("shown");
    engine::Log::setDebug(true);
    engine::Log::debug("SAVE DATA:[2]");

    EXPECT_EQ(ReadAll(path), "info: shown\ndebug: SAVE DATA:[2]\n");
    EXPECT_EQ(capture.after("SAVE DATA:"), (std::vector<std::string>{"[1]", "[2]"}));
}

}  // namespace
