// Loading every design table the way a start does: the start-up object's readers over the shipped assets.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "state/StartupScene.h"

namespace {

void LoadAllTables(benchmark::State& state) {
    engine::Log::setEcho(engine::LogLevel::Error, false);
    const auto data = std::filesystem::temp_directory_path() /
                      ("idleshooter-bench-" + std::to_string(std::random_device{}()));
    for (auto _ : state) {
        engine::EngineSettings settings;
        settings.dataDir = data;
        settings.assetsDir = IDLESHOOTER_SOURCE_ASSETS;
        settings.logToFile = false;
        settings.syncWrites = false;
        engine::Engine engine(std::move(settings));
        BuildStartupScene(engine);
        engine.tick(engine::Engine::kHeadlessStep);  // the readers that load when they start
        benchmark::DoNotOptimize(engine.frameCount());
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
