#include "support/HeavyFight.h"

#include <cstdio>
#include <cstdlib>

#include "battle/GameContent.h"
#include "battle/LockMissile.h"
#include "battle/PlanetShip.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadAirshipData.h"
#include "data/ReadDFData.h"
#include "data/ReadSkillData.h"
#include "engine/core/Log.h"
#include "engine/files/Resources.h"
#include "state/StartupScene.h"
#include "state/UnlockDFManager.h"

namespace bench {
namespace {

constexpr double kRecast = 6.0;

// Every airship kind equipped (the slots opened for it), each launcher sending an airship every frame or so
// until its five fly.
void ArmAllAirships() {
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

// The first planet sends nothing on its own: its row, copied, sends transports, fleets, warships and
// airships every two seconds.
void ArmSpawners() {
    PlanetView& planet = *PlanetView::_Instance;
    static DynamicPlanentDataStruct row;
    row = *planet.data;
    row.TransportShip_CD = row.AirshipGroup_CD = row.WarShip_CD = row.Airship_CD = 2;
    planet.data = &row;
    planet.OpenAutoShip();
}

}  // namespace

engine::EngineSettings benchSettings(const std::filesystem::path& root) {
    engine::EngineSettings settings;
    settings.dataDir = root / "data";
    settings.assetsDir = IDLESHOOTER_SOURCE_ASSETS;
    // The path is the source tree's, built in: without its tables the fight would have no planet.
    if (!engine::Resources(settings.assetsDir).locate(PlanentDataMaganer::kTablePath)) {
        std::fprintf(stderr, "no design tables in %s\n", IDLESHOOTER_SOURCE_ASSETS);
        std::exit(1);
    }
    settings.syncWrites = false;
    settings.logToFile = false;
    engine::Log::setEcho(engine::LogLevel::Error, false);  // the missing sound clips
    return settings;
}

void HeavyFight::start(engine::Engine& game) {
    RegisterGameScenes(game);
    game.loadScene("StartScene");
    game.runFor(3.0);  // the main scene and the first planet
    // The skills would conquer the planet at once; it holds out, so the fight goes on.
    PlanetView::_Instance->HealthMax = PlanetView::_Instance->Health = 1e15f;
    ArmSpawners();
    ArmAllAirships();
    game.runFor(1.0);  // the launchers fill their slots
    Player::instance->ResetAirShipCD();
}

void HeavyFight::topUpSkills(engine::Engine& game) {
    if (game.time() < nextCast) return;
    nextCast = game.time() + kRecast;
    for (const DataStruct::Skill_Type type : ReadSkillData::_instance->GetAllType())
        if (SkillDataStruct* row = ReadSkillData::_instance->GetData(type, 1))
            Player::instance->UseSkill(*row);
}

void HeavyFight::topUp(engine::Engine& game, size_t count, size_t shipCount) {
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

}  // namespace bench
