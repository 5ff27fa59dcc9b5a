#include "battle/BattleScene.h"

#include "battle/GLayer.h"
#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/StageManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/ShieldRipple.h"
#include "engine/SphereCollider.h"

namespace {

void BuildCameraRig(engine::Engine& engine) {
    engine::GameObject& rig = engine.createObject("MainCamera");
    rig.tag = "MainCamera";
    rig.addComponent<engine::Camera>().fieldOfView = 60.0f;
    rig.addComponent<MainCamera>();
}

void BuildContent(engine::Engine& engine) {
    engine::GameObject& holder = engine.createObject("GameContent");
    holder.addComponent<GameContent>();
}

void BuildPlanet(engine::Engine& engine) {
    engine::GameObject& planet = engine.createObject("Planet");
    planet.setActive(false);  // wired before its components are created, as an editor would
    planet.layer = GLayer::Planet;
    planet.transform().localPosition = {0.0f, 0.0f, 40.0f};
    planet.addComponent<engine::Animator>().setStateLength("PlanetScaleAct", 1.5);

    engine::GameObject& shield = engine.createObject("Shield", &planet);
    shield.layer = GLayer::Shield;
    shield.addComponent<engine::SphereCollider>().radius = PlanetView::ShiledRadius;
    shield.addComponent<engine::ShieldRipple>();

    engine::GameObject& approach = engine.createObject("FirstEndPS", &planet);
    auto& particles = approach.addComponent<engine::ParticleSystem>();
    approach.setActive(false);

    auto& view = planet.addComponent<PlanetView>();
    view.Shield = shield.handle();
    view.ShieldScript = shield.handle();
    view.FirstEndPS = approach.handle();
    planet.setActive(true);
}

void BuildPlayer(engine::Engine& engine) {
    engine::GameObject& ship = engine.createObject("PLAYER");
    ship.setActive(false);
    ship.layer = GLayer::Player;
    ship.transform().localPosition = {0.0f, -4.6f, 10.0f};
    ship.addComponent<engine::SphereCollider>().radius = 1.0f;
    engine::GameObject& forceField = engine.createObject("ForceField", &ship);
    forceField.addComponent<engine::ShieldRipple>();
    auto& player = ship.addComponent<Player>();
    player.Shield = forceField.handle();
    ship.setActive(true);
}

void BuildStageDisplay(engine::Engine& engine, engine::GameObject& canvas) {
    engine::GameObject& display = engine.createObject("StageManager", &canvas);
    display.addComponent<StageManager>();
}

}  // namespace

void BuildBattleScene(engine::Engine& engine, engine::GameObject& canvas) {
    BuildCameraRig(engine);
    BuildContent(engine);
    // The stage display starts before the ship: it shows no stage until the ship starts the battle.
    BuildStageDisplay(engine, canvas);
    BuildPlanet(engine);
    BuildPlayer(engine);
}
