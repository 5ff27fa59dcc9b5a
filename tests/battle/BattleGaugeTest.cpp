/*
 * Builds the battle scene from the shipped assets and follows its charge gauge from hidden,
 * through a press, to hidden again, stepping a simulated clock instead of waiting.
 */
#include <gtest/gtest.h>

#include "battle/BattleScene.h"
#include "battle/ContinuousClick.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Image.h"
#include "support/TestEngine.h"

namespace {

TEST(BattleGauge, TheSceneGaugeRestsHiddenAndShowsForAPressUntilItsClosingAnimationEnds) {
    testing_support::TestEngine::Options options;
    options.assetsDir = testing_support::shippedAssets();
    testing_support::TestEngine test(options);
    engine::Engine& e = test.engine();
    engine::GameObject& canvas = e.createObject("Canvas");
    BuildBattleScene(e, canvas);
    // One frame lets the scene's components start, so the checks below read the gauge's settled
    // resting state.
    e.tick(engine::Engine::kHeadlessStep);

    ContinuousClick* gauge = ContinuousClick::_instance;
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->gameObject().parent(), &canvas);
    EXPECT_FALSE(gauge->gameObject().activeSelf());
    ASSERT_NE(gauge->Progressbar, nullptr);
    EXPECT_EQ(gauge->Progressbar->fillAmount(), 0.0f);
    ASSERT_NE(gauge->TouchAnim, nullptr);
    ASSERT_TRUE(gauge->Dianhuohua);
    ASSERT_TRUE(gauge->LaserXuliEffect);
    // The effect hangs under the main camera, not the gauge, so its active flag is checked
    // separately from the gauge's.
    EXPECT_EQ(gauge->LaserXuliEffect->parent(), &engine::Camera::main()->gameObject());
    EXPECT_FALSE(gauge->LaserXuliEffect->activeSelf());

    gauge->Active();
    e.runFor(1.0);
    EXPECT_TRUE(gauge->gameObject().activeSelf());
    EXPECT_TRUE(gauge->LaserXuliEffect->activeSelf());
    EXPECT_NEAR(gauge->Progressbar->fillAmount(), 0.5f, 0.02f);
    // The effect must be off as soon as this call returns, while the gauge gets another 0.5 s to
    // hide.
    gauge->Deactive();
    EXPECT_FALSE(gauge->LaserXuliEffect->activeSelf());
    e.runFor(0.5);
    EXPECT_FALSE(gauge->gameObject().activeSelf());
}

}  // namespace
