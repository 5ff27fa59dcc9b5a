/*
 * Runs one approach wave along a path that GameContent picks at random. InitEnemyGroup chooses
 * between two modes by whether the row names a prefab. A formation spawns its ships under the
 * slots of that prefab, then the group object itself flies the path and carries them, firing one
 * volley on the way. A string leaves the group standing as a timer that releases independent
 * ships. In both modes a tween on the group drives the timing, and its completion destroys the
 * group.
 */
#include "battle/EnemyGroup.h"
#include <algorithm>

#include "battle/GameContent.h"
#include "battle/LockMissile.h"
#include "battle/PlanetShip.h"
#include "battle/Player.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/animation/Tweens.h"

namespace {

// Every object under `root`, depth first, parent before children, `root` itself left out.
void CollectSlots(engine::GameObject& root, std::vector<engine::GameObject*>& slots) {
    // The container itself is pushed as well as its children, so a nested grouping node also
    // counts as a slot and gets a ship.
    for (engine::GameObject* child : root.children()) {
        slots.push_back(child);
        CollectSlots(*child, slots);
    }
}

}  // namespace

// Copies both rows, so the wave doesn't depend on the caller's data afterwards. A wave without a
// path is destroyed at once, because the later steps take waypoints.front() and waypoints.begin()
// + 1, which need at least one point.
void EnemyGroup::InitEnemyGroup(const AirShipDataStruct& adsdata, const PlanetRes& indata,
                                engine::GameObject* user) {
    airdata = adsdata;
    data = indata;
    if (user) gameObject().layer = user->layer;
    if (GameContent::instance) waypoints = GameContent::instance->GetPlayerPath(1);
    if (waypoints.empty()) {
        gameObject().destroy();
        return;
    }
    if (data.prefabID.empty())
        SendString();
    else
        BuildFormation();
}

void EnemyGroup::BuildFormation() {
    engine::GameObject* formation =
        engine().instantiate(GameContent::EnemyGroup + data.prefabID, &gameObject());
    // The group starts on the first waypoint, which is why Move hands the tween only the points
    // after it.
    gameObject().transform().setPosition(waypoints.front());
    if (formation) {
        std::vector<engine::GameObject*> slots;
        CollectSlots(*formation, slots);
        const AirShipDataStruct copy = PlanetShip::RidingRow(airdata);
        for (engine::GameObject* slot : slots) {
            engine::GameObject* ship = engine().instantiate(GameContent::AirShipRes + airdata.Key, slot);
            if (!ship) continue;
            ship->addComponent<PlanetShip>().InitAirship(copy, &gameObject());
            LiveShip.push_back(ship->handle());
        }
    }
    Move();
}

void EnemyGroup::Move() {
    const engine::PathOptions options = EnemyShip::PathAtSpeed(MoveSpeed);
    engine()
        .tweens()
        .path(gameObject(), std::vector<glm::vec3>(waypoints.begin() + 1, waypoints.end()), options)
        .onWaypoint([this](int index) {
            if (index == EventPoint - 1) Fire();
        })
        .onComplete([this] { gameObject().destroy(); });
}

void EnemyGroup::Fire() {
    ReadDFData* missiles = ReadDFData::_instance;
    engine::GameObject* player = Player::instance ? &Player::instance->gameObject() : nullptr;
    if (!missiles) return;
    for (const engine::ObjectHandle& handle : LiveShip) {
        engine::GameObject* ship = handle.get();
        if (!ship) continue;
        // The upper bound of rangeInt is excluded, so the + 1 lets 1020 be drawn too.
        const int id = engine().random().rangeInt(FirstVolleyMissile, LastVolleyMissile + 1);
        MissileData* row = missiles->GetMissileDataById(id);
        if (!row) continue;  // a row the table lacks fires nothing
        row->damage = 1;
        row->speed = VolleySpeed;
        const engine::Transform& from = ship->transform();
        // The shot starts 0.35 units below the ship along the ship's own up axis, but takes the
        // rotation of the group.
        engine::GameObject* shot = engine().instantiate(row->path, from.position() - 0.35f * from.up(),
                                                        gameObject().transform().rotation());
        if (shot) shot->addComponent<LockMissile>().InitProjectile(player, *row, &gameObject());
    }
}

void EnemyGroup::SendString() {
    engine()
        .tweens()
        .value(gameObject(), 0.0f, 1.0f, ShipInterval, [](float) {})
        .setLoops(std::max(data.num, 1))
        .onStepComplete([this] { SendShip(); })
        .onComplete([this] { gameObject().destroy(); });
}

void EnemyGroup::SendShip() {
    engine::GameObject* ship = engine().instantiate(GameContent::AirShipRes + airdata.Key, waypoints.front());
    if (!ship) return;
    ship->setName("EnemyGroup_0");
    auto& planetShip = ship->addComponent<PlanetShip>();
    // The path is handed over before InitAirship, so it is already in place when the ship is set
    // up.
    planetShip.waypoints = waypoints;
    planetShip.InitAirship(airdata, &gameObject());
}
