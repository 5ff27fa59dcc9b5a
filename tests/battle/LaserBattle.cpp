/*
 * Builds a small headless battle for laser tests and answers questions about what happened in it.
 * The constructor writes stub assets, creates the sound manager, camera rig, content registry,
 * planet, ship and optional gauge in that order, and ends with one tick so that a test receives a
 * running scene. Tests then drive the engine and read results from two places: the hits recorded
 * on the planet and the play history kept by the sound manager's sources. The pointers in the
 * fixture refer to objects created in its engine, so they are usable only while those objects
 * exist.
 */
#include "battle/LaserBattle.h"

#include "battle/ContinuousClick.h"
#include "battle/GLayer.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/Player.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/scene/ShieldRipple.h"
#include "engine/physics/SphereCollider.h"
#include "ui/MusicManager.h"

namespace testing_support {

namespace {

engine::GameObject& Sphere(engine::Engine& e, const char* name, engine::GameObject* parent, int layer,
                           float radius) {
    engine::GameObject& object = e.createObject(name, parent);
    object.layer = layer;
    object.addComponent<engine::SphereCollider>().radius = radius;
    return object;
}

// The root stays inactive while its component is added and the shield and mesh handles are filled
// in, so activation finds the references already set. Both Shield and ShieldScript refer to the
// same object, which carries the collider and the ripple.
void BuildPlanet(engine::Engine& e, LaserBattle& battle, Stage_Type stage) {
    engine::GameObject& root = e.createObject("Planet");
    root.setActive(false);
    root.layer = GLayer::Planet;
    root.transform().setLocalPosition({0, 0, 40});
    engine::GameObject& shield = Sphere(e, "Shield", &root, GLayer::Shield, PlanetView::ShiledRadius);
    shield.addComponent<engine::ShieldRipple>();
    engine::GameObject& mesh = Sphere(e, "Mesh", &root, GLayer::Planet, 5.0f);
    auto& planet = root.addComponent<RecordingPlanet>();
    planet.Shield = shield.handle();
    planet.ShieldScript = shield.handle();
    planet.Mesh = mesh.handle();
    root.setActive(true);
    // Assigned after activation, so the stage the test asked for is the one that stands, whatever
    // activation itself does to it.
    planet.CurStage = stage;
    battle.planet = &planet;
}

// Wired while inactive, like the planet. The spark sits beside the filler strip under the same
// parent and starts hidden, so a test can tell when it gets shown.
void BuildGauge(engine::Engine& e, LaserBattle& battle) {
    engine::GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<engine::Canvas>();
    engine::GameObject& gauge = e.createObject("ContinuousClick", &canvas);
    gauge.setActive(false);
    gauge.addComponent<engine::Animator>().setStateLength("TouchEnd", 0.2);
    engine::GameObject& rect = e.createObject("Parent", &gauge);
    engine::GameObject& strip = e.createObject("FillerStrip_2", &rect);
    strip.addComponent<engine::Image>();
    battle.spark = &e.createObject("电火花", &rect);
    battle.spark->setActive(false);
    auto& click = gauge.addComponent<ContinuousClick>();
    click.Parent = rect.handle();
    click.FillerStrip_2 = strip.handle();
    gauge.setActive(true);
    battle.gauge = &click;
    battle.gaugeObject = &gauge;
}

}  // namespace

LaserBattle::LaserBattle(Options options) {
    // Each sound file holds only the text RIFF: it exists under the clip's name but carries no
    // samples.
    for (const char* sound : {kChargeSound, kBeamLoopSound, kTapSound})
        test.writeAsset(std::string(sound) + ".wav", "RIFF");
    test.writeAsset("Prefab/Effect/eflaser1.json", R"({"children": [{"name": "Line"}]})");
    test.writeAsset("Prefab/Effect/eflaser2.json", R"({"children": [{"name": "Line"}]})");
    test.writeAsset("Prefab/Effect/LaserXuli1.json", R"({"position": [0, 0, 2]})");
    engine::Engine& e = engine();

    music = &e.createObject("MusicManager").addComponent<MusicManager>();
    // The hook is optional, and calling an empty std::function throws, hence the check.
    if (options.beforeScene) options.beforeScene(test);

    engine::GameObject& rig = e.createObject("MainCamera");
    rig.setTag("MainCamera");
    rig.addComponent<engine::Camera>().fieldOfView = 60.0f;
    rig.addComponent<MainCamera>();

    auto& content = e.createObject("GameContent").addComponent<GameContent>();
    content.eflaser1 = e.templates().load("Prefab/Effect/eflaser1");
    content.eflaser2 = e.templates().load("Prefab/Effect/eflaser2");
    content.LaserXuli1 = e.templates().load("Prefab/Effect/LaserXuli1");

    BuildPlanet(e, *this, options.stage);

    engine::GameObject& ship = e.createObject("PLAYER");
    ship.setActive(false);
    ship.layer = GLayer::Player;
    ship.transform().setLocalPosition({0.0f, -4.6f, 10.0f});
    ship.addComponent<engine::SphereCollider>().radius = 1.0f;
    engine::GameObject& forceField = e.createObject("ForceField", &ship);
    forceField.addComponent<engine::ShieldRipple>();
    player = &ship.addComponent<Player>();
    player->Shield = forceField.handle();
    ship.setActive(true);

    if (options.gauge) BuildGauge(e, *this);
    e.tick(kStep);
}

// The depth travels as the z of the screen point through both conversions. A main camera must
// exist, since the pointer is dereferenced unchecked.
glm::vec3 LaserBattle::WorldAt(glm::vec2 screen, float depth) {
    const engine::Camera& camera = *engine::Camera::main();
    return camera.viewportToWorldPoint(camera.screenToViewportPoint({screen, depth}));
}

// The ship has no parent, so its local position is also its world position. It is on the planet's
// layer and gets a collider, and the player's list keeps a plain pointer to it.
RecordingShip& LaserBattle::AddShip(glm::vec3 position) {
    engine::GameObject& ship = engine().createObject("EnemyShip");
    ship.layer = GLayer::Planet;
    ship.transform().setLocalPosition(position);
    ship.addComponent<engine::SphereCollider>().radius = 1.0f;
    auto& recording = ship.addComponent<RecordingShip>();
    player->planetShips.push_back(&recording);
    return recording;
}

int LaserBattle::HitsBy(const std::string& causer) const {
    int count = 0;
    for (const auto& hit : planet->hits) count += hit.causer == causer;
    return count;
}

// A source may have no clip, so that is tested before its path is read. Each matching source adds
// one.
int LaserBattle::PlayingNow(const std::string& clip) const {
    int count = 0;
    for (const engine::AudioSource* source : music->pool())
        count += source->isPlaying() && source->clip() && source->clip()->path == clip;
    return count;
}

// Counts the history, so plays that have already ended are included, unlike in PlayingNow.
int LaserBattle::TimesPlayed(const std::string& clip) const {
    int count = 0;
    for (const engine::AudioSource* source : music->pool())
        for (const auto& play : source->played()) count += play.clip == clip;
    return count;
}

int LaserBattle::OneShots(const std::string& clip) const {
    int count = 0;
    for (const auto& play : music->oneShot().played()) count += play.clip == clip;
    return count;
}

}  // namespace testing_support
