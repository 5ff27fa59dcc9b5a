// One frame of a heavy fight: the real main scene on the first planet with its inhabitants, enemy ships
// flying and firing, a few hundred homing missiles of the player's side in flight, every airship kind's
// launcher with its airships in flight, and a skill of each kind running.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/GameContent.h"
#include "battle/LockMissile.h"
#include "battle/PlanetShip.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "data/ReadAirshipData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "state/StartupScene.h"
#include "state/UnlockDFManager.h"
#include "support/AllocationCounter.h"

namespace {

// Keeps `count` missiles and `ships` enemy ships in the fight, launching new ones as old ones end.
constexpr double kRecast = 6.0;

struct HeavyFight {
    std::vector<engine::ObjectHandle> missiles;
    std::vector<engine::ObjectHandle> ships;

    // Every airship kind equipped (the slots opened for it), each launcher sending an airship every frame
    // or so until its five fly.
    static void ArmAllAirships() {
        UnlockDFManager& airships = *UnlockDFManager::_instance;
        airships.dFEquipDataStructs.clear();
        for (const DFDataStruct* row : ReadDFData::_instance->GetAllDF()) {
            airships.AddDFFragment(row->Key, 1);
            airships.dFEquipDataStructs.push_back(row->Key);
        }
        Player::instance->OpenAutoShip();
        for (AutoAirShip& launcher : Player::instance->GetcurAutoShip())
            launcher.to.setTimeScale(launcher.curCD * 30);
    }

    // A skill of each kind, all fired again every few seconds, so that casts of every kind are running.
    double nextCast = 0;
    void topUpSkills(engine::Engine& game) {
        if (game.time() < nextCast) return;
        nextCast = game.time() + kRecast;
        for (const DataStruct::Skill_Type type : ReadSkillData::_instance->GetAllType())
            if (SkillDataStruct* row = ReadSkillData::_instance->GetData(type, 1))
                Player::instance->UseSkill(*row);
    }

    void topUp(engine::Engine& game, size_t count, size_t shipCount) {
        PlanetView& planet = *PlanetView::_Instance;
        engine::GameObject& player = Player::instance->gameObject();
        std::erase_if(missiles, [](const engine::ObjectHandle& h) { return !h; });
        std::erase_if(ships, [](const engine::ObjectHandle& h) { return !h; });
        MissileData row = *ReadDFData::_instance->GetMissileDataById(1001);
        row.damage = 0.01f;
        row.speed = 20;
        while (missiles.size() < count) {
            const float spread = static_cast<float>(missiles.size() % 20) - 10.0f;
            engine::GameObject* shot = game.instantiate(row.path, glm::vec3(spread, -5.0f, 10.0f));
            if (!shot) return;
            shot->addComponent<LockMissile>().InitProjectile(&planet.gameObject(), row, &player);
            missiles.push_back(shot->handle());
        }
        const AirShipDataStruct& ship = ReadAirshipData::_instance->_data_list.front();
        while (ships.size() < shipCount) {
            const auto path = GameContent::instance->GetPlayerPath(1);
            if (path.empty()) return;
            engine::GameObject* object = game.instantiate(GameContent::AirShipRes + ship.Key, path.front());
            if (!object) return;
            auto& enemy = object->addComponent<PlanetShip>();
            enemy.waypoints = path;
            enemy.InitAirship(ship, &planet.gameObject());
            ships.push_back(object->handle());
        }
    }
};

void HeavyFightFrame(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("idleshooter-bench-battle-" + std::to_string(::getpid()));
    {
        engine::EngineSettings settings;
        settings.dataDir = root / "data";
        settings.assetsDir = IDLESHOOTER_SOURCE_ASSETS;
        settings.syncWrites = false;
        settings.logToFile = false;
        engine::Log::setEcho(engine::LogLevel::Error, false);  // the missing sound clips
        engine::Engine game(std::move(settings));
        RegisterGameScenes(game);
        game.loadScene("StartScene");
        game.runFor(3.0);  // the main scene and the first planet
        HeavyFight fight;
        // The skills would conquer the planet at once; it holds out, so the fight goes on.
        PlanetView::_Instance->HealthMax = PlanetView::_Instance->Health = 1e15f;
        HeavyFight::ArmAllAirships();
        game.runFor(1.0);  // the launchers fill their slots
        Player::instance->ResetAirShipCD();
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
