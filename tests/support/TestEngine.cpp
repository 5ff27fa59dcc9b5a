/*
 * Gives each test an engine of its own over a temporary folder and can restart it on the same
 * files. Both constructor and restarts end in start(), which fills the engine settings and keeps
 * plain pointers to the clock and random source that the engine then owns.
 */
#include "support/TestEngine.h"

#include <fstream>
#include <random>

namespace testing_support {

namespace {

std::filesystem::path makeTemporaryRoot() {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto path = std::filesystem::temp_directory_path() / ("idleshooter-test-" + std::to_string(device()));
        // create_directory returns false when the folder already exists, so a name in use leads to
        // another try instead of a shared folder.
        if (std::filesystem::create_directory(path)) return path;
    }
    throw std::runtime_error("cannot create a temporary folder");
}

void writeFile(const std::filesystem::path& path, std::string_view content) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as given.
    std::ofstream out(path, std::ios::binary);
    out << content;
}

}  // namespace

TestEngine::TestEngine(Options options) {
    start(std::move(options));
}

TestEngine::~TestEngine() {
    // Ends the engine while its folder still exists.
    engine_.reset();
}

void TestEngine::start(Options options) {
    // The old engine must be gone before a new one opens the same data folder.
    engine_.reset();
    options_ = options;
    dataDir_ = options.dataDir.empty() ? root_.path() / "data" : options.dataDir;
    assetsDir_ = options.assetsDir.empty() ? root_.path() / "assets" : options.assetsDir;
    auto clock = std::make_unique<engine::SteppedDeviceClock>(options.start);
    auto random = std::make_unique<engine::ScriptedRandom>();
    // Taken before the moves below empty the unique_ptrs.
    clock_ = clock.get();
    random_ = random.get();
    engine::EngineSettings settings;
    settings.dataDir = dataDir_;
    settings.assetsDir = assetsDir_;
    settings.language = options.language;
    settings.syncWrites = false;
    settings.clock = std::move(clock);
    settings.random = std::move(random);
    settings.logToFile = options.logToFile;
    engine_ = std::make_unique<engine::Engine>(std::move(settings));
}

void TestEngine::restart() {
    Options next = options_;
    // Carries on from the current game time instead of going back to the first start time.
    next.start = clock_->localNow();
    next.dataDir = dataDir_;
    restart(next);
}

void TestEngine::restart(Options options) {
    if (options.dataDir.empty()) options.dataDir = dataDir_;
    if (options.assetsDir.empty() && options_.assetsDir.empty()) options.assetsDir = assetsDir_;
    start(std::move(options));
}

void TestEngine::writeAsset(std::string_view relativePath, std::string_view content) const {
    // Going through u8string marks the name as UTF-8, so names such as "Buff表.xml" do not depend
    // on the system's code page.
    writeFile(assetsDir_ / std::filesystem::path(std::u8string(relativePath.begin(), relativePath.end())),
              content);
}

void TestEngine::writeDataFile(std::string_view name, std::string_view content) const {
    writeFile(dataDir_ / std::string(name), content);
}

TemporaryFolder::TemporaryFolder() : path_(makeTemporaryRoot()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ec;
    // The error_code overload reports a failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path shippedAssets() {
    return IDLESHOOTER_SOURCE_ASSETS;
}

}  // namespace testing_support
