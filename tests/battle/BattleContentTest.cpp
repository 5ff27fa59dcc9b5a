// The battle scene's content registry as the scene builds it from the shipped assets: every template it
// names loads, the effects play out by themselves, the beams point along +Z, and the authored paths and
// hover points lie where the weapons expect them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/BattleScene.h"
#include "battle/GameContent.h"
#include "battle/ParticleAutoKill.h"
#include "engine/widgets/Image.h"
#include "engine/core/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

TestEngine::Options shippedAssetsOptions() {
    TestEngine::Options options;
    options.assetsDir = testing_support::shippedAssets();
    return options;
}

struct BattleContent {
    TestEngine t{shippedAssetsOptions()};
    engine::Engine& e = t.engine();
    engine::LogCapture log;
    engine::GameObject& canvas = e.createObject("Canvas");
    GameContent* content = nullptr;

    BattleContent() {
        BuildBattleScene(e, canvas);
        content = GameContent::instance;
    }
};

TEST(BattleContent, EveryTemplateTheSceneNamesLoadsCleanlyAndTheEffectsPlayOut) {
    BattleContent s;
    ASSERT_NE(s.content, nullptr);
    const GameContent& c = *s.content;
    using Named = std::vector<std::pair<std::string, const engine::Template*>>;
    Named effects = {{"efbaozha", c.efbaozha},
                     {"LaserXuli1", c.LaserXuli1},
                     {"efSheildPosuil", c.efSheildPosuil},
                     {"efSheildOpen", c.efSheildOpen},
                     {"Pchuanjianstart", c.Pchuanjianstart}};
    for (const int type : {1, 2, 3}) {
        EXPECT_NE(c.getBaozhaBy(type), c.efbaozha) << "ship explosion " << type;
        effects.emplace_back("eFBaozhas " + std::to_string(type), c.getBaozhaBy(type));
    }
    Named all = {
        {"eflaser1", c.eflaser1}, {"eflaser2", c.eflaser2}, {"Lockmark", c.Lockmark}, {"weixing", c.weixing}};
    all.insert(all.end(), effects.begin(), effects.end());
    for (const auto& [field, loaded] : all) {
        SCOPED_TRACE(field);
        ASSERT_NE(loaded, nullptr);
        for (const std::string& line : s.log.lines())
            EXPECT_EQ(line.find(loaded->path), std::string::npos) << line;
    }

    std::vector<engine::ObjectHandle> spawned;
    for (const auto& [field, effect] : effects) {
        ParticleAutoKill* copy = ParticleAutoKill::InitParticleAutoKill(effect, {0, 0, 30}, {1, 0, 0, 0});
        EXPECT_FALSE(copy->particleSystems.empty()) << field;
        spawned.push_back(copy->gameObject().handle());
    }
    s.e.runFor(3.0);
    for (const auto& handle : spawned) EXPECT_FALSE(handle);
}

TEST(BattleContent, TheBeamsPointAlongTheirForwardAxisAndTheLockMarkIsAPicture) {
    BattleContent s;
    ASSERT_NE(s.content, nullptr);
    for (const engine::Template* beam : {s.content->eflaser1, s.content->eflaser2}) {
        ASSERT_NE(beam, nullptr);
        SCOPED_TRACE(beam->path);
        engine::GameObject& copy = s.e.instantiate(*beam, glm::vec3(0.0f));
        const engine::GameObject* line = copy.findChild("Line");
        ASSERT_NE(line, nullptr);
        // The line is drawn along its own up axis.
        const glm::vec3 along = line->transform().up();
        EXPECT_NEAR(along.z, 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(along), 1.0f, 1e-5f);
    }
    ASSERT_NE(s.content->Lockmark, nullptr);
    EXPECT_NE(s.content->Lockmark->root.getComponent<engine::Image>(), nullptr);
    ASSERT_TRUE(s.content->LockmarkRT);
    EXPECT_EQ(s.content->LockmarkRT->parent(), &s.canvas);
}

TEST(BattleContent, AuthoredPathsAndHoverPointsLieWhereTheWeaponsUseThem) {
    BattleContent s;
    ASSERT_NE(s.content, nullptr);
    const GameContent& c = *s.content;
    // Ships coming at the player attack at point 2, in view, and leave the view at their last point.
    ASSERT_GE(c.toPlayer.size(), 2u);
    for (const FlightPath& path : c.toPlayer) {
        ASSERT_GE(path.size(), 4u);
        EXPECT_TRUE(c.IsInView(path[2]));
        EXPECT_FALSE(c.IsInView(path.back()));
    }
    // The player's side attacks at point 1 and flies four points, as the drawn paths do.
    ASSERT_GE(c.toPlanet.size(), 2u);
    for (const FlightPath& path : c.toPlanet) {
        ASSERT_EQ(path.size(), 4u);
        EXPECT_TRUE(c.IsInView(path[1]));
    }
    ASSERT_TRUE(c.Pchuanjianend);
    const auto& points = c.Pchuanjianend->children();
    ASSERT_GE(points.size(), 2u);
    for (const engine::GameObject* point : points) {
        EXPECT_TRUE(point->activeInHierarchy());
        EXPECT_TRUE(c.IsInView(point->transform().position()));
    }
    // The piercing shells start out of view, below it.
    ASSERT_NE(c.Pchuanjianstart, nullptr);
    EXPECT_FALSE(c.IsInView(c.Pchuanjianstart->root.localPosition));
}

}  // namespace
