/*
 * Checks two purely visual beam components on prefabs written as JSON and instantiated in a
 * BattleRange. One stretches a line to whatever it points at and puts an effect there, without
 * dealing damage; the other scrolls a texture offset with engine time.
 */
#include <gtest/gtest.h>

#include "BattleRange.h"
#include "battle/LineRenderAnim.h"
#include "battle/ProjectileKinds.h"
#include "battle/XLine.h"

namespace {

using battle_range::BattleRange;

// Registers the projectile component kinds first, so that the "kind" names in the test prefabs can
// be resolved when make() instantiates them.
struct VisualsRange : BattleRange {
    VisualsRange() { AddProjectileKinds(engine().templates().kinds()); }
    // The asset is stored under the path plus ".json" but instantiated by the bare path. The
    // direction becomes the object's rotation.
    engine::GameObject& make(const char* path, const char* json, glm::vec3 from, glm::vec3 direction) {
        t.writeAsset(std::string(path) + ".json", json);
        return *engine().instantiate(path, from, engine::Transform::lookRotation(direction));
    }
};

TEST(XLine, DrawsToWhatItPointsAtAndHurtsNothing) {
    VisualsRange range;
    engine::GameObject& beam = range.make("Prefab/Effect/Guide", R"({
      "components": [{"kind": "XLine"}],
      "children": [{"name": "Line"}, {"name": "FXef"}]
    })",
                                          {0, 0, 10}, {0, 0, 1});
    const XLine& line = *beam.getComponent<XLine>();
    range.run(BattleRange::kFrame);
    EXPECT_TRUE(line.FXef->activeSelf());
    EXPECT_EQ(line.FXef->transform().position(), glm::vec3(0, 0, 32.5f));
    // The beam starts at z = 10 and meets the shield at 32.5, a length of 22.5. The line's y scale
    // is half of that, 11.25.
    EXPECT_EQ(line.Line->transform().localScale(), glm::vec3(0.5f, 22.5f * 0.5f, 0.5f));

    // Turned away from the planet, the beam meets nothing: the end effect is hidden and the y
    // scale goes to a fixed 500.
    beam.transform().setLocalRotation(engine::Transform::lookRotation({0, 0, -1}));
    range.run(1);
    EXPECT_FALSE(line.FXef->activeSelf());
    EXPECT_EQ(line.Line->transform().localScale(), glm::vec3(0.5f, 500, 0.5f));
    EXPECT_TRUE(range.planet->hits.empty());
}

TEST(LineRenderAnim, ScrollsTheTextureUvSpeedWidthsASecondWithTheGamesTime) {
    VisualsRange range;
    engine::GameObject& line = range.make("Prefab/Effect/Scroll", R"({
      "components": [{"kind": "LineRenderAnim", "uvSpeed": 2}]
    })",
                                          {0, 0, 0}, {0, 0, 1});
    const LineRenderAnim& anim = *line.getComponent<LineRenderAnim>();
    EXPECT_EQ(anim.uvSpeed, 2);
    range.run(1);
    // The offset follows the engine's total time, not the time since the line was created, so the
    // clock is read after the run.
    const float time = static_cast<float>(range.engine().time());
    EXPECT_EQ(anim.mainTexOffset, glm::vec2(-2 * time, 1));
    // The default of 3 differs from the 2 in the prefab, which proves that the value above came
    // from the JSON.
    EXPECT_EQ(LineRenderAnim().uvSpeed, 3);
}

}  // namespace
