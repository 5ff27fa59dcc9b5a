/*
 * Builds a small battle that the enemy ship tests run in. Tiny JSON templates and XML tables are
 * written as assets first, then the readers, sound manager, camera rig, stage, content registry,
 * planet and player are created, and one engine step follows. Tests then spawn ships through Ship,
 * let time run, and read the outcome. Shots report themselves: the shot templates carry a
 * component that adds the new object's handle to a list shared with the fixture, which LiveShots
 * filters. Assets have to be written before the code that loads them.
 */
#include "EnemyRange.h"

#include <memory>

#include "battle/GLayer.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/ProjectileKinds.h"
#include "battle/StageManager.h"
#include "data/ReadBuffData.h"
#include "data/ReadDFData.h"
#include "data/ReadTyrrakData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/physics/SphereCollider.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/TyrrakDataManage.h"
#include "support/PlanetTables.h"
#include "ui/MusicManager.h"

namespace enemy_range {

namespace {

// Notes its object in a list when it is made: how the tests see the shots.
class ShotTally : public engine::Component {
public:
    // The list belongs to the fixture; this component just points at it, so the list has to
    // outlive any shot that can still be made.
    explicit ShotTally(std::vector<engine::ObjectHandle>* list) : list_(list) {}
    void created() override { list_->push_back(gameObject().handle()); }
    // The clone gets the same list pointer, so copies made from one template all report to one
    // list.
    std::shared_ptr<engine::Component> clone() const override { return std::make_shared<ShotTally>(list_); }

private:
    std::vector<engine::ObjectHandle>* list_;
};

constexpr const char* kShip = R"({"layer": 10, "components": [{"kind": "SphereCollider", "radius": 0.6}],
    "children": [{"name": "Model"}, {"name": "HP", "position": [0, 1, 0]}]})";
constexpr const char* kBar = R"({"components": [{"kind": "Image"}],
    "children": [{"name": "Fill", "components": [{"kind": "Image"}]}]})";
constexpr const char* kMissile =
    R"({"components": [{"kind": "Shot"}, {"kind": "SphereCollider", "radius": 0.2},
    {"kind": "Rigidbody"}]})";
constexpr const char* kBurst = R"({"components": [{"kind": "Shot"}]})";
constexpr const char* kBeam = R"({"components": [{"kind": "Shot"}, {"kind": "Laser"}],
    "children": [{"name": "Line"}, {"name": "FXef"}]})";
constexpr const char* kFormation = R"({"children": [{"name": "A", "position": [-2, 0, 0]},
    {"name": "B", "position": [0, 1, 0]}, {"name": "C", "position": [2, 0, 0]}]})";
constexpr const char* kFleet = R"({"children": [
    {"name": "Small", "position": [0, 0, 0], "scale": [1, 1, 1]},
    {"name": "Middle", "position": [3, 0, 0], "scale": [2, 2, 2]},
    {"name": "Large", "position": [-3, 0, 0], "scale": [3, 3, 3]},
    {"name": "None", "position": [0, 3, 0], "scale": [0.5, 0.5, 0.5]},
    {"name": "Huge", "position": [0, -3, 0], "scale": [4, 4, 4]}]})";
// An explosion that lasts about a second.
constexpr const char* kBlast = R"({"components": [{"kind": "ParticleSystem", "duration": 0.5, "burstCount": 1,
    "startLifetime": 0.5, "playOnAwake": true}]})";
// Each resID here has a row in MissileTable: 1051 leads to the missile template, 1151 to the burst
// and 1251 to the beam. Change both tables together.
constexpr const char* kAirships = R"(<root>
    <row ID="11" Key="S" Type="2" HP="30" Profit="5" Size="0" Atkmodle="11" speed="4" resID="1051"/>
    <row ID="12" Key="S" Type="4" HP="60" Profit="9" Size="1" Atkmodle="15" speed="4" resID="1151"/>
    <row ID="13" Key="S" Type="7" HP="90" Profit="20" Size="2" Atkmodle="13" speed="2" resID="1251"/>
</root>)";

std::string MissileTable() {
    // The loop gives 19 rows, 1001 to 1020 without kMissingVolleyRow, so that tests can meet an id
    // the table lacks. The three ship rows bring it to 22.
    std::string rows = "<root>";
    for (int id = 1001; id <= 1020; ++id)
        if (id != EnemyRange::kMissingVolleyRow)
            rows +=
                "<row id=\"" + std::to_string(id) + R"(" path="Prefab/Missile/M" efmuzzle="" efbaozha=""/>)";
    rows += R"(<row id="1051" path="Prefab/Missile/M" efmuzzle="" efbaozha=""/>)";
    rows += R"(<row id="1151" path="Prefab/Bullet/B" efmuzzle="" efbaozha=""/>)";
    rows += R"(<row id="1251" path="Prefab/Laser/L" efmuzzle="" efbaozha=""/>)";
    return rows + "</root>";
}

// Only the id, the function and the number with its type vary; the other columns are fixed.
std::string BuffRow(int id, int function, int numberType, int number) {
    return "<row ID=\"" + std::to_string(id) + R"(" Type="1" Function_type="1" Function=")" +
           std::to_string(function) + R"(" Duration="0" Chance="0" Number_type=")" +
           std::to_string(numberType) + "\" Number=\"" + std::to_string(number) + "\"/>";
}

std::string ProjectRow(int id, int buff) {
    // Content holds the ID of a buff row, which is how a project row is tied to its effect.
    return "<row ID=\"" + std::to_string(id) + "\" Content=\"" + std::to_string(buff) +
           R"(" Gold="0" dps="0"/>)";
}

void StartEconomy(testing_support::TestEngine& t) {
    using testing_support::planetRow;
    // The ids chain across the tables: planet 1001 names buff 704, while projects 1004, 1007 and
    // 1008 name buffs 701, 702 and 703. Buff 704 has number type 1 and 5000, which stands for
    // +50%; the other three have type 2 and carry the base values 100, 200 and 300.
    testing_support::writePlanetTables(
        t, testing_support::table({planetRow({{"ID", "1001"}, {"First", "1"}, {"effect", "704"}})}),
        "<root/>",
        BuffRow(701, DataStruct::AIRSHIP_EARNINGS, 2, 100) +
            BuffRow(702, DataStruct::WARSHIP_EARNINGS, 2, 200) +
            BuffRow(703, DataStruct::TRANSPORT_EARNINGS, 2, 300) +
            BuffRow(704, DataStruct::TRANSPORT_EARNINGS, 1, 5000));
    t.writeAsset("Xml/Tyrrak表.xml", R"(<root><row ID="1" Level="0" Gold="0" Project_1="0"/></root>)");
    t.writeAsset("Xml/Tyrrak选项表.xml", testing_support::table({ProjectRow(1004, 701), ProjectRow(1007, 702),
                                                                 ProjectRow(1008, 703)}));
    auto startup = testing_support::startPlanetStartup(t, [](engine::GameObject& object) {
        object.addComponent<ReadTyrrakData>();
        object.addComponent<ReadTyrrakProjectData>();
        object.addComponent<TyrrakDataManage>();
    });
    // Marks the table's one planet as passed, which brings its buff 704 into play. The record
    // comes from the startup above, so this has to come last.
    startup.record.UpdatePassedPlanet("1001");
}

}  // namespace

EnemyRange::EnemyRange(Options options) {
    t.writeAsset("Prefab/AirShip/S.json", kShip);
    t.writeAsset("TreasureBox_UI/Blood/底图.json", kBar);
    t.writeAsset("Prefab/Missile/M.json", kMissile);
    t.writeAsset("Prefab/Bullet/B.json", kBurst);
    t.writeAsset("Prefab/Laser/L.json", kBeam);
    t.writeAsset("Prefab/GroupNode/Three.json", kFormation);
    t.writeAsset("Prefab/GroupNode/Fleet.json", kFleet);
    for (const char* boom : {"Boom1", "Boom2", "Boom3"})
        t.writeAsset(std::string("Effect/") + boom + ".json", kBlast);
    t.writeAsset("Json/AirshipEquip.json", R"({"0": {"open": 1, "costType": 2, "costNum": 0}})");
    t.writeAsset("Xml/飞船装备.xml", R"(<root><row ID="101" Key="15001" Level="1" Default="1"/></root>)");
    t.writeAsset("Xml/导弹资源表.xml", MissileTable());

    engine::Engine& e = engine();
    engine::ComponentKinds& kinds = e.templates().kinds();
    AddProjectileKinds(kinds);
    // The factory captures the address of the member `shots`, so the fixture must stay where it
    // was constructed: a moved or copied one would not receive the handles.
    kinds.add("Shot", [list = &shots](const engine::JsonFields&, const engine::Resources&) {
        return std::make_shared<ShotTally>(list);
    });

    // The two setups exclude each other: with the economy, neither the small airship table nor its
    // reader is made here, and tests pass rows from Row instead.
    if (options.economy) {
        StartEconomy(t);
    } else {
        t.writeAsset("Xml/飞船表.xml", kAirships);
        e.createObject("Airships").addComponent<ReadAirshipData>();
    }
    e.createObject("Missiles").addComponent<ReadDFData>();
    music = &e.createObject("MusicManager");
    music->addComponent<MusicManager>();

    engine::GameObject& rig = e.createObject("MainCamera");
    // Code that looks for the main camera goes by this tag; without it GameContent's view test
    // answers false.
    rig.setTag("MainCamera");
    rig.addComponent<engine::Camera>();
    rig.addComponent<MainCamera>();

    stage = &e.createObject("StageManager").addComponent<QuietStage>();

    engine::GameObject& holder = e.createObject("GameContent");
    content = &holder.addComponent<GameContent>();
    // The path list is filled directly once the component exists, so no path holder objects are
    // needed in the scene.
    content->toPlayer = {kApproach};
    // Pairs type 1 with Boom1, 2 with Boom2 and 3 with Boom3, so a test can tell from the template
    // which type was asked for.
    for (int type = 1; type <= 3; ++type)
        content->eFBaozhas.push_back({e.templates().load("Effect/Boom" + std::to_string(type)), type});

    planetObject = &e.createObject("Planet");
    planetObject->layer = GLayer::Planet;
    planetObject->transform().setLocalPosition({0.0f, 0.0f, 40.0f});
    planet = &planetObject->addComponent<QuietPlanet>();

    playerObject = &e.createObject("PLAYER");
    playerObject->layer = GLayer::Player;
    playerObject->transform().setLocalPosition({0.0f, -4.6f, 10.0f});
    playerObject->addComponent<engine::SphereCollider>().radius = 1.0f;
    player = &playerObject->addComponent<QuietPlayer>();
    stage->state = options.stage;
    // One step before the test acts lets the new components start. QuietPlayer sets Health to 0
    // when it starts, so this has to come before the first hit is counted.
    e.tick(engine::Engine::kHeadlessStep);
}

AirShipDataStruct EnemyRange::Row(int Type, int64_t HP, int64_t Profit, int Atkmodle, float speed,
                                  int resID) {
    // The fields not set below keep the struct's defaults. Rows made here share ID 1, so they
    // can't be told apart by ID.
    AirShipDataStruct row;
    row.ID = 1;
    row.Key = "S";
    row.Type = Type;
    row.HP = HP;
    row.Profit = Profit;
    row.Atkmodle = Atkmodle;
    row.speed = speed;
    row.resID = resID;
    return row;
}

PlanetShip& EnemyRange::Ship(const AirShipDataStruct& row, glm::vec3 at, std::vector<glm::vec3> waypoints) {
    engine::GameObject* object = engine().instantiate("Prefab/AirShip/S", at);
    auto& ship = object->addComponent<PlanetShip>();
    // The waypoints go in before InitAirship, so they are already there when the ship is made
    // ready. The returned reference is good only while the ship's object lives.
    ship.waypoints = std::move(waypoints);
    ship.InitAirship(row, planetObject);
    return ship;
}

std::vector<engine::GameObject*> EnemyRange::LiveShots() const {
    std::vector<engine::GameObject*> live;
    // `shots` keeps the handles of removed objects, and get() gives null for those, so the result
    // can be shorter than the list but keeps its order.
    for (const auto& shot : shots)
        if (engine::GameObject* object = shot.get()) live.push_back(object);
    return live;
}

std::vector<std::string> EnemyRange::sounds() const {
    std::vector<std::string> clips;
    // The manager's object may hold several audio sources. The clips are listed source by source,
    // in component order, and within a source in the order of its played().
    for (const auto& component : music->components())
        if (const auto* source = dynamic_cast<const engine::AudioSource*>(component.get()))
            for (const auto& play : source->played()) clips.push_back(play.clip);
    return clips;
}

}  // namespace enemy_range
