/*
 * Checks that hits on a shield leave separate ripples, each fading evenly from its own strength
 * and dropped once fadeTime has passed, and that a ripple moves along with its shield.
 */
#include <gtest/gtest.h>

#include "engine/scene/ShieldRipple.h"
#include "support/TestEngine.h"

namespace {

TEST(ShieldRipple, EachHitLeavesARippleThatFadesOverTheFadeTime) {
    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    engine::GameObject& shield = game.createObject("Shield");
    shield.transform().setLocalPosition({0.0f, 0.0f, 40.0f});
    auto& field = shield.addComponent<engine::ShieldRipple>();
    field.fadeTime = 1.0;

    field.Hit({0.0f, 0.0f, 32.5f});  // the front of the sphere
    ASSERT_EQ(field.ripples().size(), 1u);
    EXPECT_FLOAT_EQ(field.ripples()[0].alpha, 1.0f);
    game.runFor(0.5);
    field.Hit({7.5f, 0.0f, 40.0f}, 0.5f);
    game.runFor(0.25);

    auto ripples = field.ripples();
    ASSERT_EQ(ripples.size(), 2u);
    // At 0.75 s the first has 1 - 0.75 = 0.25 left; the second, hit at half strength 0.25 s ago,
    // has 0.5 * 0.75 = 0.375.
    EXPECT_NEAR(ripples[0].alpha, 0.25f, 1e-5f);
    EXPECT_NEAR(ripples[1].alpha, 0.375f, 1e-5f);
    // Kept relative to the shield's centre: 32.5 - 40 = -7.5.
    EXPECT_EQ(ripples[0].localPoint, glm::vec3(0.0f, 0.0f, -7.5f));
    // A ripple stays where it struck the shield.
    shield.transform().setLocalPosition({5.0f, 0.0f, 40.0f});
    EXPECT_EQ(field.worldPoint(ripples[0]), glm::vec3(5.0f, 0.0f, 32.5f));

    game.runFor(0.25);  // the first is a second old
    ripples = field.ripples();
    ASSERT_EQ(ripples.size(), 1u);
    // The second is now half a second old: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(ripples[0].alpha, 0.25f, 1e-5f);
    game.runFor(0.5);
    EXPECT_TRUE(field.ripples().empty());
}

}  // namespace
