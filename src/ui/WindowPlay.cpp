/*
 * Starts the game in a desktop window and tells that window which shape stands for which game
 * object. The save folder is opened first, then the engine is built, the scenes are registered and
 * the start scene loaded, and the window loop's result is returned.
 */
#include "ui/WindowPlay.h"

#include "battle/GameContent.h"
#include "engine/window/Window.h"
#include "state/OpenSaveFolder.h"
#include "state/StartupScene.h"

#include <iostream>
#include <variant>

engine::SceneShapeRules GameShapes() {
    using engine::SceneShape;
    engine::SceneShapeRules rules;
    // Beam effects also fall under the broader Prefab/Effect/ entry, so their narrower prefix
    // stands ahead of it.
    rules.templates = {
        {GameContent::PlanetRes, SceneShape::Planet}, {GameContent::AlienRes, SceneShape::Inhabitant},
        {GameContent::AirShipRes, SceneShape::Ship},  {"Prefab/Bullet/", SceneShape::Projectile},
        {"Prefab/Missile/", SceneShape::Projectile},  {GameContent::MissileRes, SceneShape::Projectile},
        {"Prefab/Laser/", SceneShape::Beam},          {"Prefab/Effect/Beam_", SceneShape::Beam},
        {"Prefab/Effect/", SceneShape::Burst},        {"Prefab/Skill/", SceneShape::Burst},
    };
    rules.objects = {{"PLAYER", SceneShape::Ship}};
    return rules;
}

int RunWindow(engine::EngineSettings settings) {
    // The same folder lock, key and folder checks as a headless run: a session that would not be kept stops.
    auto lock = OpenSaveFolder(settings);
    if (const auto* problem = std::get_if<std::string>(&lock)) {
        std::cerr << "idleshooter: " << *problem << std::endl;
        return 1;
    }
    // The settings are moved away here, so the folder has to be opened with them before this. The
    // lock is declared ahead of the engine and so outlives it.
    engine::Engine engine(std::move(settings));
    RegisterGameScenes(engine);
    engine.loadScene("StartScene");
    engine::WindowOptions options;
    options.shapes = GameShapes();
    return engine::runWindow(engine, options);
}
