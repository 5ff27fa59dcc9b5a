// One frame of a heavy fight: the real main scene on the first planet with its two hundred inhabitants, a
// hundred enemy ships flying and firing, hundreds of homing missiles of the player's side in flight, every
// airship kind's launcher with its airships in flight, a skill of each kind running and five hundred
// running tweens.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "battle/Player.h"
#include "engine/core/Engine.h"
#include "support/AllocationCounter.h"
#include "support/HeavyFight.h"

namespace {

constexpr size_t kShips = 100;
constexpr size_t kTweens = 500;

void HeavyFightFrame(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("idleshooter-bench-battle-" + std::to_string(::getpid()));
    {
        engine::Engine game(bench::benchSettings(root));
        bench::HeavyFight::start(game);
        bench::HeavyFight fight;
        const size_t missiles = static_cast<size_t>(state.range(0));
        fight.topUp(game, missiles, kShips);
        // The rest of the tween load: value tweens that run for the whole benchmark.
        engine::GameObject& tweened = game.createObject("Tweened");
        while (game.tweens().count() < kTweens) game.tweens().value(tweened, 0.0f, 1.0f, 1e9, [](float) {});
        // Allocations count only in steady frames: nothing spawned or removed in them.
        std::uint64_t steadyAllocations = 0;
        std::uint64_t steadyFrames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            fight.topUp(game, missiles, kShips);
            fight.topUpSkills(game);
            const std::uint64_t created = game.objectsCreated();
            const size_t alive = game.objectCount();
            const std::uint64_t before = bench::allocationCount();
            state.ResumeTiming();
            game.tick(engine::Engine::kHeadlessStep);
            const std::uint64_t allocations = bench::allocationCount() - before;
            if (game.objectsCreated() == created && game.objectCount() == alive) {
                steadyAllocations += allocations;
                ++steadyFrames;
            }
        }
        state.counters["allocs_per_frame"] = static_cast<double>(steadyAllocations) /
                                             static_cast<double>(std::max<std::uint64_t>(steadyFrames, 1));
        state.counters["steady_frames"] =
            benchmark::Counter(static_cast<double>(steadyFrames), benchmark::Counter::kAvgIterations);
        state.counters["missiles"] = static_cast<double>(fight.missiles.size());
        state.counters["ships"] = static_cast<double>(fight.ships.size());
        size_t airships = 0;
        for (const AutoAirShip& launcher : Player::instance->GetcurAutoShip())
            for (const auto& slot : launcher.ship) airships += slot ? 1 : 0;
        state.counters["airships"] = static_cast<double>(airships);
        state.counters["tweens"] = static_cast<double>(game.tweens().count());
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(HeavyFightFrame)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
