/*
 * Sets a screen size, activates one fitting component and reads back the scale it gave its target.
 * The component is added to an inactive object, given its handles and then activated, and the
 * results are read with no frame in between. Both tests take a height to width ratio of 16:9 as
 * the neutral point, where scales stay as they were.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/widgets/Canvas.h"
#include "engine/core/Log.h"
#include "support/TestEngine.h"
#include "ui/CavasScalerContrller.h"
#include "ui/UIFit.h"

namespace {

using testing_support::TestEngine;

TEST(ScreenFit, TheCanvasScalesUpOnlyOnScreensSquatterThan16By9) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        float factor;
    };
    const Case cases[] = {
        {"16:9 keeps it", {1080, 1920}, 1.0f},
        {"taller keeps it", {1080, 2340}, 1.0f},
        {"4:3", {1536, 2048}, 2048 * 0.5625f / 1242 * 1.73f},
    };
    // A fresh engine per case keeps one screen size from leaking into the next. For 1536 x 2048
    // the expected factor is 2048 * 0.5625 = 1152, then 1152 / 1242 * 1.73, about 1.60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine test;
        engine::LogCapture log;
        test.engine().setScreenSize(c.screen);
        engine::GameObject& canvas = test.engine().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::GameObject& fitter = test.engine().createObject("Scaler");
        fitter.setActive(false);
        fitter.addComponent<CavasScalerContrller>().Canvas_main = canvas.handle();
        fitter.setActive(true);
        EXPECT_FLOAT_EQ(canvas.getComponent<engine::Canvas>()->scaleFactor, c.factor);
        EXPECT_TRUE(log.contains("Canvas_main.scaleFactor = "));
    }
}

TEST(ScreenFit, BackgroundsGrowOnTallScreensFromTheirOwnScaleEveryTime) {
    TestEngine test;
    test.engine().setScreenSize({900, 1950});  // 9:19.5
    engine::GameObject& first = test.engine().createObject("BG_01");
    engine::GameObject& third = test.engine().createObject("BG_03");
    third.transform().setLocalScale({2, 2, 2});
    engine::GameObject& object = test.engine().createObject("UIFit");
    object.setActive(false);
    auto& fit = object.addComponent<UIFit>();
    fit.BG_01 = first.handle();
    fit.BG_03 = third.handle();  // the others are absent
    object.setActive(true);
    // 19.5 / 9 * 0.5625 = 1.21875, so the third background goes from 2 to 2.4375. Compounding on
    // the second Fit would give about 2.97.
    const float scale = 19.5f / 9 * 0.5625f;
    EXPECT_NEAR(first.transform().localScale().x, scale, 1e-5);
    EXPECT_NEAR(third.transform().localScale().z, 2 * scale, 1e-5);
    fit.Fit();
    EXPECT_NEAR(third.transform().localScale().y, 2 * scale, 1e-5) << "fitting again does not compound";

    test.engine().setScreenSize({1080, 1920});
    fit.Fit();
    EXPECT_NEAR(third.transform().localScale().x, 2.0f, 1e-5) << "16:9 leaves the original scale";
}

}  // namespace
