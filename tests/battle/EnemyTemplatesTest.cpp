// The shipped templates of the enemy ships, their formations and fleets and their health bar.
#include <gtest/gtest.h>

#include <string>

#include "battle/EnemyShip.h"
#include "battle/GameContent.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadAirshipData.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "state/StartupScene.h"
#include "support/TestEngine.h"

namespace {

// Runs the checks against the shipped assets after the real startup scene has been built, so the
// data readers' instances hold the shipped tables. The log is cleared at the end of SetUp, which
// leaves only what the tests' own loading writes; each test ends by expecting it empty.
class EnemyTemplates : public ::testing::Test {
protected:
    void SetUp() override {
        BuildStartupScene(game.engine());
        game.engine().tick(engine::Engine::kHeadlessStep);
        log.clear();
    }
    const engine::Template& Load(const std::string& path) {
        const engine::Template* loaded = game.engine().templates().load(path);
        // Throwing ends the test with the path in the message, so callers can use the reference
        // without a null check.
        if (!loaded) throw std::runtime_error("no template " + path);
        return *loaded;
    }

    testing_support::TestEngine game{{.assetsDir = testing_support::shippedAssets()}};
    engine::LogCapture log;
};

const engine::TemplateNode* Child(const engine::TemplateNode& node, const std::string& name) {
    // Looks at direct children only and returns the first match. The pointer reaches into the
    // template and is good only as long as that is.
    for (const auto& child : node.children)
        if (child.name == name) return &child;
    return nullptr;
}

TEST_F(EnemyTemplates, EveryAirshipRowHasAShipOfThePlanetsLayerWithAColliderAndAChildHP) {
    // With no rows the loop below would check nothing and still pass.
    ASSERT_FALSE(ReadAirshipData::_instance->GetAllData().empty());
    for (const auto& row : ReadAirshipData::_instance->GetAllData()) {
        SCOPED_TRACE("airship " + std::to_string(row.ID));
        const engine::TemplateNode& ship = Load(GameContent::AirShipRes + row.Key).root;
        EXPECT_EQ(ship.layer, 10);
        EXPECT_TRUE(ship.getComponent<engine::SphereCollider>() ||
                    ship.getComponent<engine::CapsuleCollider>());
        EXPECT_NE(Child(ship, "HP"), nullptr);
    }
    // The streamed front() is evaluated only when the expectation fails, that is when there is at
    // least one line, so it never reads an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(EnemyTemplates, EveryFormationOfTheAircraftTableAndEveryFleetHasSlotsAndFleetSlotsAreSized) {
    int formations = 0;
    for (const auto& res : PlanentDataMaganer::_instance->planetRes) {
        // A row with no prefabID names no formation to load. The count kept below makes sure that
        // not all rows were skipped.
        if (res.prefabID.empty()) continue;
        SCOPED_TRACE("formation " + res.prefabID);
        EXPECT_FALSE(Load(GameContent::EnemyGroup + res.prefabID).root.children.empty());
        ++formations;
    }
    EXPECT_GT(formations, 0);
    for (const auto& path : GameContent::Jianqun) {
        SCOPED_TRACE(path);
        const engine::TemplateNode& fleet = Load(path).root;
        EXPECT_FALSE(fleet.children.empty());
        for (const auto& slot : fleet.children) {
            const float size = slot.localScale.x;
            // Exact comparison works here because 1, 2 and 3 have exact float values; a slot of
            // 1.01 would fail.
            EXPECT_TRUE(size == 1 || size == 2 || size == 3) << slot.name << " " << size;
            EXPECT_TRUE(slot.children.empty()) << "a slot holds only the ship it is given";
        }
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(EnemyTemplates, TheHealthBarsFirstChildIsTheFill) {
    const engine::TemplateNode& bar = Load(EnemyShip::BloodRes).root;
    // Must stop the test when there are no children, since front() on an empty list is undefined.
    ASSERT_FALSE(bar.children.empty());
    EXPECT_NE(bar.children.front().getComponent<engine::Image>(), nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
