#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"

namespace bench {

// The heaviest fight: the real main scene on the first planet with its inhabitants, enemy ships flying and
// firing, hundreds of homing missiles of the player's side in flight, every airship kind's launcher with
// its airships in flight, and a skill of each kind running.
struct HeavyFight {
    std::vector<engine::ObjectHandle> missiles;
    std::vector<engine::ObjectHandle> ships;
    double nextCast = 0;

    // Starts the game's scenes in `game`, plays into the first planet's fight (which holds out) and arms
    // every airship kind.
    static void start(engine::Engine& game);
    // Keeps `count` missiles and `shipCount` enemy ships in the fight, launching new ones as old ones end.
    void topUp(engine::Engine& game, size_t count, size_t shipCount);
    // A skill of each kind, all fired again every few seconds, so that casts of every kind are running.
    void topUpSkills(engine::Engine& game);
};

// Settings of a benchmark's engine over a fresh data folder under `root` with the shipped assets; without
// them it says so and ends the program with a failure.
engine::EngineSettings benchSettings(const std::filesystem::path& root);

}  // namespace bench
