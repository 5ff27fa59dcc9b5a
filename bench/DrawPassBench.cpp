// The window's draw pass over the heaviest fight: every shape of the scene and every widget, drawn by the
// software renderer into an offscreen surface of the window's size.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/window/WindowFonts.h"
#include "engine/window/WindowRenderer.h"
#include "engine/window/WindowText.h"
#include "support/AllocationCounter.h"
#include "support/HeavyFight.h"
#include "ui/WindowPlay.h"

namespace {

// Each iteration advances the fight untimed, by topping it up and ticking once, then times one
// draw of the resulting scene, so the simulation's cost stays out of the figure.
void DrawPass(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("idleshooter-bench-draw-" + std::to_string(::getpid()));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA8888);
    // A null surface leaves the renderer null too, so the one check below covers both failures.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        // The inner scope matters: the painter, the text and the engine end at its close, before
        // the renderer is destroyed and the data folder is removed.
        engine::Engine game(bench::benchSettings(root));
        bench::HeavyFight::start(game);
        bench::HeavyFight fight;
        const size_t missiles = static_cast<size_t>(state.range(0));
        engine::WindowText text(renderer, engine::WindowFonts::find());
        engine::WindowRenderer painter(renderer, GameShapes(), &text);
        const glm::vec2 size(static_cast<float>(surface->w), static_cast<float>(surface->h));
        std::uint64_t allocations = 0;
        for (auto _ : state) {
            state.PauseTiming();
            fight.topUp(game, missiles, 30);
            fight.topUpSkills(game);
            game.tick(engine::Engine::kHeadlessStep);
            // Read after the tick, so the simulation's own allocations are left out.
            const std::uint64_t before = bench::allocationCount();
            state.ResumeTiming();
            painter.draw(game, size);
            SDL_RenderFlush(renderer);  // the queued drawing done, as at a present
            allocations += bench::allocationCount() - before;
        }
        // The total is divided by the iterations: 600 allocations over 200 draws report 3.
        state.counters["allocs_per_frame"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
        state.counters["objects"] = static_cast<double>(game.objects().size());
        state.counters["texts_cached"] = static_cast<double>(text.cachedCount());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::filesystem::remove_all(root);
}
// Each argument is the missile count asked of topUp, read through state.range(0); the ship count
// asked for is 30 in both runs.
BENCHMARK(DrawPass)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
