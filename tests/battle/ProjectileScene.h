#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "battle/GLayer.h"
#include "battle/GameContent.h"
#include "battle/Pawn.h"
#include "battle/PlanetView.h"
#include "battle/Player.h"
#include "battle/RecordingUnit.h"
#include "data/ReadDFData.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ShieldRipple.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"
#include "ui/MusicManager.h"

namespace projectile_scene {

using Hit = battle_test::RecordedHit;
using battle_test::Recording;

// The planet, keeping still.
class RecordingPlanet : public Recording<PlanetView> {
public:
    void update(float) override {}
};

// The player's ship without its battle start.
class RecordingShip : public Recording<Player> {
public:
    void started() override {}
};

using RecordingPawn = Recording<Pawn>;

inline constexpr const char* kBoom = "Prefab/Effect/Boom";
inline constexpr float kMeshRadius = 5.0f;

// A battle in miniature: the camera at the origin looking along +Z, the planet 40 ahead turned to face the
// camera (shield 7.5, hull 5, aim points on the hull), the player's ship near the camera, a launcher of
// each side, the sound manager, and the content registry with a lock-mark template and rectangle.
struct ProjectileScene {
    testing_support::TestEngine t;
    RecordingPlanet* planet = nullptr;
    engine::GameObject* shield = nullptr;
    engine::GameObject* mesh = nullptr;
    RecordingShip* ship = nullptr;
    engine::GameObject* playerSide = nullptr;  // a launcher of the player's side
    engine::GameObject* planetSide = nullptr;  // a launcher of the planet's side
    engine::GameObject* lockMarks = nullptr;
    engine::AudioSource* sounds = nullptr;  // the sound manager's one-shot source

    ProjectileScene() {
        t.writeAsset(std::string(kBoom) + ".json",
                     R"({"components": [{"kind": "ParticleSystem", "duration": 1, "playOnAwake": true}]})");
        t.writeAsset("Prefab/UI/Lockmark.json", "{}");
        for (int trail = 1; trail <= 4; ++trail)
            t.writeAsset("Prefab/tuowei/fx_tuowei0" + std::to_string(trail) + ".json", "{}");
        for (const std::string& sound : GameContent::MSBaozha) t.writeAsset(sound + ".wav", "");
        t.writeAsset("音乐音效/音效/技能-核弹爆炸.wav", "");
        t.writeAsset("音乐音效/New/高速弹_爆炸.wav", "");
        engine::Engine& e = t.engine();

        engine::GameObject& rig = e.createObject("MainCamera");
        rig.setTag("MainCamera");
        rig.addComponent<engine::Camera>();
        // The sound manager's first source is its one-shot source.
        sounds = e.createObject("MusicManager")
                     .addComponent<MusicManager>()
                     .gameObject()
                     .getComponent<engine::AudioSource>();
        lockMarks = &e.createObject("LockmarkRT");
        auto& content = e.createObject("GameContent").addComponent<GameContent>();
        content.Lockmark = e.templates().load("Prefab/UI/Lockmark");
        content.LockmarkRT = lockMarks->handle();

        engine::GameObject& planetObject = e.createObject("Planet");
        planetObject.setActive(false);
        planetObject.layer = GLayer::Planet;
        planetObject.transform().setLocalPosition({0, 0, 40});
        planetObject.transform().setLocalRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
        shield = &e.createObject("Shield", &planetObject);
        shield->layer = GLayer::Shield;
        shield->addComponent<engine::SphereCollider>().radius = PlanetView::ShiledRadius;
        shield->addComponent<engine::ShieldRipple>();
        mesh = &e.createObject("Mesh", &planetObject);
        mesh->layer = GLayer::Planet;
        mesh->addComponent<engine::SphereCollider>().radius = kMeshRadius;
        planet = &planetObject.addComponent<RecordingPlanet>();
        planet->Shield = shield->handle();
        planet->ShieldScript = shield->handle();
        planet->Mesh = mesh->handle();
        planet->oriRadius = kMeshRadius;
        planetObject.setActive(true);

        engine::GameObject& shipObject = e.createObject("PLAYER");
        shipObject.setActive(false);
        shipObject.layer = GLayer::Player;
        shipObject.transform().setLocalPosition({0, -4.6f, 10});
        shipObject.addComponent<engine::SphereCollider>().radius = 1.0f;
        engine::GameObject& forceField = e.createObject("ForceField", &shipObject);
        forceField.addComponent<engine::ShieldRipple>();
        ship = &shipObject.addComponent<RecordingShip>();
        ship->Shield = forceField.handle();
        shipObject.setActive(true);

        playerSide = &e.createObject("PlayerAirship");
        playerSide->layer = GLayer::Player;
        planetSide = &e.createObject("EnemyShip");
        planetSide->layer = GLayer::Planet;
        tick();
    }

    engine::Engine& engine() { return t.engine(); }
    void tick() { t.engine().tick(engine::Engine::kHeadlessStep); }

    void raiseShield(bool up) { shield->setActive(up); }

    // A bare projectile body at `at`: a rigid body and a small sphere, solid or a trigger.
    engine::GameObject& body(const std::string& name, glm::vec3 at, bool trigger = false) {
        engine::GameObject& object = engine().createObject(name);
        object.transform().setLocalPosition(at);
        object.addComponent<engine::Rigidbody>();
        auto& collider = object.addComponent<engine::SphereCollider>();
        collider.radius = 0.25f;
        collider.isTrigger = trigger;
        return object;
    }

    // A fixed unit to fly at: a sphere of radius 1 on `layer`.
    engine::GameObject& unit(const std::string& name, glm::vec3 at, int layer) {
        engine::GameObject& object = engine().createObject(name);
        object.layer = layer;
        object.transform().setLocalPosition(at);
        object.addComponent<engine::SphereCollider>().radius = 1.0f;
        return object;
    }

    // Ticks until the object is gone; false when it is still there after `frames` frames.
    bool runUntilGone(const engine::ObjectHandle& object, int frames = 600) {
        for (int i = 0; i < frames && object; ++i) tick();
        return !object;
    }

    // The planet's aim objects still there.
    std::vector<engine::GameObject*> aimObjects() const {
        std::vector<engine::GameObject*> found;
        for (engine::GameObject* child : planet->gameObject().children())
            if (child->name() == "t_Planet") found.push_back(child);
        for (engine::GameObject* child : ship->gameObject().children())
            if (child->name() == "t_PLAYER") found.push_back(child);
        return found;
    }

    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> clips;
        for (const auto& play : sounds->played()) clips.push_back(play.clip);
        return clips;
    }
};

// A missile row as a launcher fills it for one shot.
inline MissileData Row(std::string efbaozha = kBoom) {
    MissileData row;
    row.id = 1001;
    row.efbaozha = std::move(efbaozha);
    row.damage = 120;
    row.speed = 20;
    row.radius = 3;
    row.dps = 50;
    row.damagetype = DamageAirship;
    row.damageAttri = 2;
    return row;
}

}  // namespace projectile_scene
