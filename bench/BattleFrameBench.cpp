// One frame of a heavy fight: the real main scene on the first planet with its inhabitants, enemy ships
// flying and firing, a few hundred homing missiles of the player's side in flight, every airship kind's
// launcher with its airships in flight, and a skill of each kind running.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/Player.h"
#include "engine/Engine.h"
#include "support/AllocationCounter.h"
#include "support/HeavyFight.h"

namespace {

void HeavyFightFrame(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("idleshooter-bench-battle-" + std::to_string(::getpid()));
    {
        engine::Engine game(bench::benchSettings(root));
        bench::HeavyFight::start(game);
        bench::HeavyFight fight;
        const size_t missiles = static_cast<size_t>(state.range(0));
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            state.PauseTiming();
            fight.topUp(game, missiles, 30);
            fight.topUpSkills(game);
            const std::uint64_t before = bench::allocationCount();
            state.ResumeTiming();
            game.tick(engine::Engine::kHeadlessStep);
            allocations += bench::allocationCount() - before;
        }
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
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
BENCHMARK(HeavyFightFrame)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
