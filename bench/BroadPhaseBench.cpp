// The broad phase in a step like the heavy fight's: missiles, ships, a few larger colliders and the planet
// move through a space of about forty units; each step places every box, then asks for what is near each one
// and along each missile's way.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "engine/physics/BroadPhase.h"
#include "engine/physics/CollisionLayers.h"

namespace {

struct Mover {
    glm::vec3 at;
    glm::vec3 velocity;  // a step's move
    float radius;
    int layer;
};

constexpr float kSpace = 20.0f;

std::vector<Mover> fightersOf(size_t missiles) {
    std::mt19937 generator(1);
    std::uniform_real_distribution<float> anywhere(-kSpace, kSpace);
    std::uniform_real_distribution<float> pace(-1.0f, 1.0f);
    std::vector<Mover> movers;
    const auto add = [&](size_t count, float radius, float speed, int layer) {
        for (size_t i = 0; i < count; ++i)
            movers.push_back({{anywhere(generator), anywhere(generator), anywhere(generator)},
                              glm::vec3(pace(generator), pace(generator), pace(generator)) * speed,
                              radius,
                              layer});
    };
    add(missiles, 0.15f, 0.3f, engine::kLayerPlayer);
    add(100, 0.6f, 0.05f, engine::kLayerPlanet);
    add(65, 0.4f, 0.1f, engine::kLayerPlayer);
    add(10, 1.8f, 0.0f, engine::kLayerShield);
    add(200, 0.15f, 0.01f, engine::kLayerAI);
    add(1, 4.5f, 0.0f, engine::kLayerPlanet);
    return movers;
}

// The boxes and the grid, stepped as the physics step does.
class Fight {
public:
    explicit Fight(size_t missiles) : movers_(fightersOf(missiles)) {}

    // Not inlined, so that a profile counts the steps.
    [[gnu::noinline]] void step() {
        for (uint32_t index = 0; index < movers_.size(); ++index) place(index);
        grid_.tidy();
        for (uint32_t index = 0; index < movers_.size(); ++index) {
            Mover& mover = movers_[index];
            const glm::vec3 from = mover.at;
            mover.at += mover.velocity;
            for (int axis = 0; axis < 3; ++axis)
                if (std::abs(mover.at[axis]) > kSpace) mover.velocity[axis] = -mover.velocity[axis];
            place(index);
            if (mover.velocity != glm::vec3(0.0f))
                meet(engine::Bounds::alongPath(from, mover.at, mover.radius), mover.layer);
        }
        for (uint32_t index = 0; index < movers_.size(); ++index)
            meet(grid_.box(index).grown(0.01f), movers_[index].layer);
    }

    size_t boxes() const { return movers_.size(); }
    size_t met = 0;

private:
    void place(uint32_t index) {
        const Mover& mover = movers_[index];
        grid_.place(index, engine::Bounds::around(mover.at, mover.radius), engine::layerBit(mover.layer));
    }
    void meet(const engine::Bounds& region, int layer) {
        found_.clear();
        grid_.query(region, engine::layer_rules::kMatrix[layer], found_);
        met += found_.size();
    }

    std::vector<Mover> movers_;
    engine::BroadPhase grid_;
    std::vector<uint32_t> found_;
};

void BroadPhaseStep(benchmark::State& state) {
    Fight fight(static_cast<size_t>(state.range(0)));
    // Past the first steps' sorting.
    for (int warmUp = 0; warmUp < 10; ++warmUp) fight.step();
    fight.met = 0;
    for (auto _ : state) fight.step();
    state.counters["boxes"] = static_cast<double>(fight.boxes());
    state.counters["met_per_step"] =
        benchmark::Counter(static_cast<double>(fight.met), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BroadPhaseStep)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
