// The tween stage of a frame: many value tweens, each step easing and calling a setter, or path tweens.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/AllocationCounter.h"

namespace {

// Runs `body` with an engine over a fresh data folder, removed afterwards.
template <class Body>
void withEngine(const Body& body) {
    const auto root =
        std::filesystem::temp_directory_path() / ("idleshooter-bench-tween-" + std::to_string(::getpid()));
    {
        engine::EngineSettings settings;
        settings.dataDir = root / "data";
        settings.logToFile = false;
        engine::Engine game(std::move(settings));
        body(game);
    }
    std::filesystem::remove_all(root);
}

void TweenStep(benchmark::State& state) {
    withEngine([&](engine::Engine& game) {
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
    });
}
BENCHMARK(TweenStep)->Arg(10000)->Unit(benchmark::kMillisecond);

// Path tweens in flight: each step walks a curve, moves its object and turns it along the path.
void PathStep(benchmark::State& state) {
    withEngine([&](engine::Engine& game) {
        engine::PathOptions options;
        options.facing = engine::PathFacing::AlongPath;
        for (int64_t i = 0; i < state.range(0); ++i) {
            engine::GameObject& ship = game.createObject("Ship");
            const auto x = static_cast<float>(i % 10);
            options.duration = 2.0 + static_cast<double>(i % 5);
            game.tweens()
                .path(ship, {{x, 4, 0}, {x + 3, 4, 2}, {x + 3, 0, 4}, {x, -2, 0}}, options)
                .setLoops(engine::Tween::kEndless, engine::LoopType::Yoyo);
        }
        game.tweens().step(engine::Engine::kHeadlessStep);  // past the starts
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            const std::uint64_t before = bench::allocationCount();
            game.tweens().step(engine::Engine::kHeadlessStep);
            allocations += bench::allocationCount() - before;
        }
        state.counters["allocs_per_step"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK(PathStep)->Arg(1000)->Unit(benchmark::kMillisecond);

// Killing the tweens of one object among n others that each have one: it costs the same whatever n.
void KillTweensOf(benchmark::State& state) {
    withEngine([&](engine::Engine& game) {
        for (int64_t i = 0; i < state.range(0); ++i)
            game.tweens().move(game.createObject("Other"), glm::vec3(1.0f), 1.0);
        engine::GameObject& target = game.createObject("Target");
        game.tweens().move(target, glm::vec3(1.0f), 1.0);
        for (auto _ : state) game.tweens().killTweensOf(target);
    });
}
BENCHMARK(KillTweensOf)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
