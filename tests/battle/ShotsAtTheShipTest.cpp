#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <vector>

#include "battle/BattleGame.h"
#include "battle/GLayer.h"
#include "battle/LockMissile.h"
#include "data/ReadDFData.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using battle_game::BattleGame;

// Homing missiles of the planet's side at the ship of the real main scene, their aim objects at the edge
// of the disc they are drawn from, all around it: each strikes the ship and ends, with its aim object.
TEST(ShotsAtTheShip, AHomingMissileStrikesTheShipWhereverItsAimObjectLies) {
    BattleGame game;
    game.startOn(1001);
    engine::Engine& e = game.engine();
    engine::GameObject& launcher = e.createObject("EnemyShip");
    launcher.layer = GLayer::Planet;
    MissileData row;
    row.speed = 15;
    row.damage = 1;

    const glm::vec3 ship = game.ship().gameObject().transform().position();
    const float healthBefore = game.ship().Health;
    std::vector<engine::ObjectHandle> missiles;
    for (const float turn : {0.0f, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f}) {
        engine::GameObject& body = e.createObject("Missile_Enemy");
        body.transform().setLocalPosition(ship + glm::vec3(0, 0, 30));
        body.addComponent<engine::Rigidbody>();
        body.addComponent<engine::SphereCollider>().radius = 0.15f;
        game.test.random().pushFloat(turn);  // the aim object's direction from the ship
        game.test.random().pushFloat(1);     // at the edge of the disc
        body.addComponent<LockMissile>().InitProjectile(&game.ship().gameObject(), row, &launcher);
        missiles.push_back(body.handle());
    }
    game.run(8.0);

    for (size_t i = 0; i < missiles.size(); ++i) EXPECT_FALSE(missiles[i]) << "missile " << i;
    EXPECT_EQ(game.ship().Health, healthBefore + static_cast<float>(missiles.size()));  // one count a hit
    EXPECT_EQ(game.ship().gameObject().children().size(), 1u);  // the force field; no aim object is left
}

}  // namespace
