/*
 * Sets up a small battlefield for projectile tests and reads back the sounds it produced. The
 * constructor builds the sound manager, planet and player, then runs one frame, so a test begins
 * with everything in place. The helpers add further objects to the same engine, and sounds() later
 * collects what the sound manager's object has played.
 */
#include "BattleRange.h"

#include <algorithm>

#include "battle/GLayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/ShieldRipple.h"
#include "engine/physics/SphereCollider.h"
#include "ui/MusicManager.h"

namespace battle_range {

BattleRange::BattleRange() {
    engine::Engine& e = engine();
    music = &e.createObject("MusicManager");
    music->addComponent<MusicManager>();

    planetObject = &e.createObject("Planet");
    planetObject->layer = GLayer::Planet;
    planetObject->transform().setLocalPosition({0.0f, 0.0f, 40.0f});
    // Body and shield are children of the planet and share its centre at z = 40. Along the axis
    // the shield's front is at 40 - 7.5 = 32.5 and the body's at 40 - 5 = 35, so a shot from the
    // origin meets the shield first.
    mesh = &e.createObject("Mesh", planetObject);
    mesh->layer = GLayer::Planet;
    mesh->addComponent<engine::SphereCollider>().radius = 5.0f;
    shield = &e.createObject("Shield", planetObject);
    shield->layer = GLayer::Shield;
    shield->addComponent<engine::SphereCollider>().radius = PlanetView::ShiledRadius;
    shield->addComponent<engine::ShieldRipple>();
    planet = &planetObject->addComponent<RecordingPlanet>();
    planet->Mesh = mesh->handle();
    planet->Shield = shield->handle();
    // Takes the same object as Shield, since that object also carries the ShieldRipple.
    planet->ShieldScript = shield->handle();

    playerObject = &e.createObject("PLAYER");
    playerObject->layer = GLayer::Player;
    playerObject->transform().setLocalPosition({0.0f, -4.6f, 10.0f});
    playerObject->addComponent<engine::SphereCollider>().radius = 1.0f;
    player = &playerObject->addComponent<RecordingPlayer>();
    e.tick(kFrame);
}

// Has no collider, so it can serve as a shooter but not as a physics target.
engine::GameObject& BattleRange::unit(int layer) {
    engine::GameObject& object = engine().createObject("Unit");
    object.layer = layer;
    return object;
}

RecordingShip& BattleRange::enemyShip(glm::vec3 at) {
    engine::GameObject& object = engine().createObject("EnemyShip");
    // Ships share the planet body's layer, so the layer alone does not tell the two apart.
    object.layer = GLayer::Planet;
    object.transform().setLocalPosition(at);
    object.addComponent<engine::SphereCollider>().radius = 1.0f;
    return object.addComponent<RecordingShip>();
}

engine::GameObject& BattleRange::inhabitant(glm::vec3 at) {
    engine::GameObject& object = engine().createObject("Alien");
    object.layer = GLayer::AI;
    object.transform().setLocalPosition(at);
    auto& body = object.addComponent<engine::CapsuleCollider>();
    body.radius = 0.2f;
    body.height = 1.0f;
    return object;
}

engine::GameObject& BattleRange::pointer(const std::string& name, glm::vec3 from, glm::vec3 direction) {
    engine::GameObject& object = engine().createObject(name);
    object.transform().setLocalPosition(from);
    object.transform().setLocalRotation(engine::Transform::lookRotation(direction));
    return object;
}

std::vector<BattleRange::Sound> BattleRange::sounds() const {
    std::vector<Sound> all;
    for (const auto& component : music->components())
        if (const auto* source = dynamic_cast<const engine::AudioSource*>(component.get()))
            for (const auto& play : source->played()) all.push_back({play.time, play.clip, play.loop});
    // Plays are gathered source by source, so they need merging by time: 0.5 and 1.0 from one
    // source and 0.75 from the next become 0.5, 0.75, 1.0. The stable sort keeps plays of the same
    // instant in gathering order.
    std::stable_sort(all.begin(), all.end(), [](const Sound& a, const Sound& b) { return a.time < b.time; });
    return all;
}

void BattleRange::writeClips(const std::vector<std::string>& paths) const {
    // Paths come without an extension: "a/b" is written as "a/b.wav".
    for (const auto& path : paths) t.writeAsset(path + ".wav", "");
}

}  // namespace battle_range
