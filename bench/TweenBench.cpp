// The tween stage of a frame with many value tweens running: each step eases and calls a setter.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/AllocationCounter.h"

namespace {

void TweenStep(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("idleshooter-bench-tween-" + std::to_string(::getpid()));
    {
        engine::EngineSettings settings;
        settings.dataDir = root / "data";
        settings.logToFile = false;
        engine::Engine game(std::move(settings));
        engine::GameObject& owner = game.createObject("Tweened");
        const auto count = static_cast<size_t>(state.range(0));
        std::vector<float> values(count);
        for (size_t i = 0; i < count; ++i)
            game.tweens()
                .value(owner, 0.0f, 1.0f, 1.0 + static_cast<double>(i % 7),
                       [&values, i](float v) { values[i] = v; })
                .setLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
        game.tweens().step(engine::Engine::kHeadlessStep);  // past the first step's start callbacks
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            const std::uint64_t before = bench::allocationCount();
            game.tweens().step(engine::Engine::kHeadlessStep);
            allocations += bench::allocationCount() - before;
            benchmark::DoNotOptimize(values.data());
        }
        state.counters["allocs_per_step"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
        state.counters["tweens"] = static_cast<double>(game.tweens().count());
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(TweenStep)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
