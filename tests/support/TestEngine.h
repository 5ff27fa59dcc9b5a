#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace testing_support {

// A new empty folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A fresh engine per test: a new temporary data folder, a stepped device clock, a scripted random
// source and, for resources, a temporary assets folder that the test fills with tiny tables.
class TestEngine {
public:
    struct Options {
        engine::DateTime start = engine::DateTime::fromCivil(2026, 3, 14, 9, 0, 0);
        engine::SystemLanguage language = engine::SystemLanguage::English;
        // Resources come from here when set (the shipped assets, say); else from the temporary folder.
        std::filesystem::path assetsDir;
        // Reuse a data folder, to restart the game over the same saves.
        std::filesystem::path dataDir;
        // Write the log to the data folder's log file, as the game does.
        bool logToFile = false;
    };

    TestEngine() : TestEngine(Options{}) {}
    explicit TestEngine(Options options);
    ~TestEngine();

    engine::Engine& engine() { return *engine_; }
    engine::SteppedDeviceClock& clock() { return *clock_; }
    engine::ScriptedRandom& random() { return *random_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    // Writes a resource file under the temporary assets folder, e.g. writeAsset("Xml/Buff表.xml", text).
    void writeAsset(std::string_view relativePath, std::string_view content) const;
    // Writes or reads a file of the data folder directly.
    void writeDataFile(std::string_view name, std::string_view content) const;

    // Ends this engine and starts a new one over the same data folder and assets: a restart of the game.
    void restart();
    void restart(Options options);

private:
    void start(Options options);

    TemporaryFolder root_;
    std::filesystem::path dataDir_;
    std::filesystem::path assetsDir_;
    engine::SteppedDeviceClock* clock_ = nullptr;
    engine::ScriptedRandom* random_ = nullptr;
    Options options_;
    std::unique_ptr<engine::Engine> engine_;
};

// The shipped assets folder of the source tree.
std::filesystem::path shippedAssets();

}  // namespace testing_support
