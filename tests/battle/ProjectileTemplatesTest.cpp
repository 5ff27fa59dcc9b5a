/*
 * Checks the shipped tables against the shipped templates: each path in a missile row must load,
 * and the template must carry the parts that the shot fired from it needs. The fixture builds the
 * startup scene anew for each test; the tests then walk the table singletons, load templates by
 * path and look at their node trees. No battle is run, so a failure points at a table row or an
 * asset.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/AirShip.h"
#include "battle/DF_28Controller.h"
#include "battle/GameContent.h"
#include "battle/Laser.h"
#include "battle/ProjectileKinds.h"
#include "data/ReadAirshipData.h"
#include "data/ReadDFData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "state/StartupScene.h"
#include "support/TestEngine.h"

namespace {

enum class Shot { Missile, Burst, Beam, None };

// The projectile an attack mode fires: the player's airships' modes 1-8, the enemy ships' 11-15.
Shot ShotOfMode(int mode) {
    switch (mode) {
        case 1:
        case 11:
            return Shot::Missile;
        case 2:
        case 5:
        case 8:
        case 12:
        case 15:
            return Shot::Burst;
        case 3:
        case 4:
        case 6:
        case 7:
        case 13:
            return Shot::Beam;
        // Modes outside the two groups, such as 9 or 14, end up here; expectFits still wants their
        // row and template to load.
        default:
            return Shot::None;
    }
}

class ShippedProjectiles : public ::testing::Test {
protected:
    void SetUp() override {
        BuildStartupScene(game.engine());
        game.engine().tick(1.0 / 60);
        // Registered before a test loads its first template, so that components such as Laser can
        // be found on the nodes.
        AddProjectileKinds(game.engine().templates().kinds());
    }

    const engine::TemplateNode* load(const std::string& path) {
        const engine::Template* loaded = game.engine().templates().load(path);
        // Points into the loaded template and is not a copy; null when the path does not load.
        return loaded ? &loaded->root : nullptr;
    }

    // The template of a missile row fits the projectile its users fire.
    void expectFits(int resID, Shot shot, const std::string& user) {
        SCOPED_TRACE(user);
        const MissileData* row = ReadDFData::_instance->GetMissileDataById(resID);
        // A failed ASSERT in this helper leaves just the helper, so the caller's loop goes on with
        // the next user.
        ASSERT_NE(row, nullptr);
        const engine::TemplateNode* root = load(row->path);
        ASSERT_NE(root, nullptr) << row->path;
        switch (shot) {
            case Shot::Missile:
                EXPECT_NE(root->getComponent<engine::Rigidbody>(), nullptr) << row->path;
                EXPECT_NE(root->getComponent<engine::Collider>(), nullptr) << row->path;
                break;
            case Shot::Burst:
                EXPECT_NE(root->getComponent<engine::ParticleSystem>(), nullptr) << row->path;
                break;
            case Shot::Beam: {
                EXPECT_NE(root->getComponent<Laser>(), nullptr) << row->path;
                // Counts direct children of the root; a template with a lone "Line" gives 1 and
                // fails.
                int parts = 0;
                for (const auto& child : root->children)
                    parts += child.name == "Line" || child.name == "FXef";
                EXPECT_EQ(parts, 2) << row->path << " has its \"Line\" and \"FXef\"";
                break;
            }
            case Shot::None:
                break;
        }
    }

    testing_support::TestEngine game{{.assetsDir = testing_support::shippedAssets()}};
};

TEST_F(ShippedProjectiles, EveryPathOfTheMissileTableLoadsCleanly) {
    const auto& rows = ReadDFData::_instance->GetAllMissile();
    ASSERT_FALSE(rows.empty());
    // Starts after SetUp, so messages from building the scene do not count.
    engine::LogCapture log;
    for (const MissileData& row : rows)
        for (const std::string* path : {&row.path, &row.efmuzzle, &row.efbaozha})
            EXPECT_NE(load(*path), nullptr) << "row " << row.id << ": " << *path;
    // The message is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ShippedProjectiles, EveryWeaponsTemplateFitsTheShotItsAttackModeFires) {
    for (const DFDataStruct& equipment : ReadDFData::_instance->GetAllData())
        expectFits(equipment.resID, ShotOfMode(equipment.Atkmodle),
                   "equipment " + std::to_string(equipment.ID));
    for (const auto& ship : ReadAirshipData::_instance->GetAllData())
        expectFits(ship.resID, ShotOfMode(ship.Atkmodle), "ship " + std::to_string(ship.ID));
    // The laser skill's row is named here by number, since the loops reach rows through equipment
    // and ships.
    expectFits(1201, Shot::Beam, "the laser skill");
}

TEST_F(ShippedProjectiles, EveryAirshipKindHasItsTemplateWithAColliderItsRocketAndEveryTrailLoads) {
    engine::LogCapture log;
    for (const DFDataStruct& equipment : ReadDFData::_instance->GetAllData()) {
        const engine::TemplateNode* root = load(GameContent::AirShipRes + equipment.Key);
        // Unlike in expectFits, this ASSERT sits in the test body and ends the whole test at the
        // first missing template.
        ASSERT_NE(root, nullptr) << equipment.Key;
        EXPECT_NE(root->getComponent<engine::CapsuleCollider>(), nullptr) << equipment.Key;
        EXPECT_NE(load(AirShip::TrailOf(equipment.Type)), nullptr) << equipment.Key;
        EXPECT_NE(load(DF_28Controller::RocketRes + equipment.Key), nullptr) << equipment.Key;
    }
    EXPECT_NE(load(DF_28Controller::RocketRes + DF_28Controller{}._manual_DF_ID), nullptr);
    EXPECT_NE(load(GameContent::PlayerSkill + "SKillMinLine"), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
