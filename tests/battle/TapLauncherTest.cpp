/*
 * Taps points of a small screen and checks when a press starts a charge on the launcher, then
 * tests the interface raycast by itself. The fixture lays out the pictures and the launcher and
 * runs one frame; tap queues a press and a release and ticks the engine, after which the tests
 * read the launcher's fields. The raycast tests add pictures of their own, change what is shown
 * and query the same engine directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/DF_28Controller.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InterfaceRaycast.h"
#include "support/TestEngine.h"

namespace {

// A launcher beside four interface pictures, each 100 px square: a panel on the interface layer, a
// picture on another layer, a panel that lets touches through, and a button over an interface panel.
class TapLauncher : public ::testing::Test {
protected:
    // The asset is written before the launcher is added and the first frame runs, so it is there
    // whichever of the two steps reads it.
    TapLauncher() {
        test.writeAsset("Prefab/Rocket/1001.json", "{}");
        addImage("panel", {0, 0}, engine::kUiLayer, true);
        addImage("picture", {200, 0}, 0, true);
        addImage("mist", {400, 0}, engine::kUiLayer, false);
        // The button covers exactly the same square as its picture, so a tap at (650, 50) lies on
        // both.
        addImage("buttonBack", {600, 0}, engine::kUiLayer, true).addComponent<engine::Button>().screenRect =
            engine::ScreenRect{{600, 0}, {700, 100}};
        launcher = &game.createObject("DF_28Controller").addComponent<DF_28Controller>();
        frame();
    }
    engine::GameObject& addImage(const char* name, glm::vec2 corner, int layer, bool takesTouches) {
        engine::GameObject& object = game.createObject(name);
        object.layer = layer;
        auto& image = object.addComponent<engine::Image>();
        image.screenRect = engine::ScreenRect{corner, corner + glm::vec2(100)};
        image.raycastTarget = takesTouches;
        return object;
    }
    // Press and release both arrive before the one tick, so the launcher has to notice a press
    // that is already over when the frame runs.
    void tap(glm::vec2 at) {
        game.input().press(at.x, at.y);
        game.input().release(at.x, at.y);
        frame();
    }
    void frame() { game.tick(engine::Engine::kHeadlessStep); }

    // Must stay declared before game, which is initialised from it; members are built in the order
    // of declaration.
    testing_support::TestEngine test;
    engine::Engine& game = test.engine();
    DF_28Controller* launcher = nullptr;
};

TEST_F(TapLauncher, APressOverTheInterfaceIsNoChargeAnyOtherIsAndEachResetsTheCounters) {
    EXPECT_NE(launcher->DF_Rocket_Finger, nullptr);
    struct Case {
        const char* where;
        glm::vec2 at;
        bool storing;
    };
    const Case cases[] = {
        {"an interface panel", {50, 50}, false},
        {"the open screen", {50, 500}, true},
        {"a picture on another layer", {250, 50}, true},
        {"a panel that lets touches through", {450, 50}, true},
        {"a button on an interface panel, which takes the press", {650, 50}, false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite of the expected flag and from counters that are not zero, so a
        // press that changes nothing fails the case.
        launcher->IS_storing = !c.storing;
        launcher->_storing_all_time = 3;
        launcher->_storing_number = 2;
        tap(c.at);
        EXPECT_EQ(launcher->IS_storing, c.storing) << c.where;
        EXPECT_EQ(launcher->_storing_all_time, 0) << c.where;
        EXPECT_EQ(launcher->_storing_number, 0) << c.where;
    }

    // No press, or presses while the launcher does not shoot: nothing changes.
    launcher->_storing_number = 2;
    // One check at the end covers both the frame without a press and the tap with IS_Shooting off,
    // since either one resetting the counter would lose the 2.
    frame();
    launcher->IS_Shooting = false;
    tap({50, 500});
    EXPECT_EQ(launcher->_storing_number, 2);
}

TEST_F(TapLauncher, TheInterfaceRaycastFindsTheShownEnabledPicturesThatTakeTouchesUnderThePoint) {
    std::vector<engine::GameObject*> hits;
    addImage("overlap", {50, 50}, engine::kUiLayer, true);
    // The panel spans 0 to 100 and the new picture 50 to 150 on both axes, so (75, 75) lies in
    // both. The hits are expected in the order the pictures were created.
    engine::raycastInterface(game, {75, 75}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->name(), "panel");
    EXPECT_EQ(hits[1]->name(), "overlap");

    game.find("overlap")->setActive(false);
    game.find("panel")->getComponent<engine::Image>()->setEnabled(false);
    // The list still holds the two hits from before, so an empty result also shows that the
    // raycast clears the list it is given.
    engine::raycastInterface(game, {75, 75}, hits);
    EXPECT_TRUE(hits.empty());
    engine::raycastInterface(game, {450, 50}, hits);
    EXPECT_TRUE(hits.empty());  // touches go through the mist
    game.find("picture")->destroy();
    // A frame runs between destroy and the query, so the check holds for a destroyed picture after
    // the next tick and says nothing about the same frame.
    frame();
    engine::raycastInterface(game, {250, 50}, hits);
    EXPECT_TRUE(hits.empty());
}

TEST_F(TapLauncher, TheInterfaceRaycastFollowsEachWayAPictureIsHiddenAndShownAgain) {
    // A picture below a frame: hiding either object or turning the image off takes it out of the hits,
    // and undoing that brings it back.
    engine::GameObject& holder = game.createObject("holder");
    engine::GameObject& inner = addImage("inner", {800, 0}, engine::kUiLayer, true);
    inner.setParent(&holder, false);
    frame();
    auto* image = inner.getComponent<engine::Image>();
    struct Change {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; what they
        // act on comes in as arguments.
        void (*set)(engine::GameObject& holder, engine::GameObject& inner, engine::Image& image, bool on);
    };
    const Change changes[] = {
        {"the frame hidden", [](auto& holder, auto&, auto&, bool on) { holder.setActive(on); }},
        {"the picture hidden", [](auto&, auto& inner, auto&, bool on) { inner.setActive(on); }},
        {"the image off", [](auto&, auto&, auto& image, bool on) { image.setEnabled(on); }},
    };
    std::vector<engine::GameObject*> hits;
    for (const Change& c : changes) {
        c.set(holder, inner, *image, false);
        engine::raycastInterface(game, {850, 50}, hits);
        EXPECT_TRUE(hits.empty()) << c.what;
        // Undoing the change here also puts the picture back in view for the next case, so each
        // change is tested alone.
        c.set(holder, inner, *image, true);
        engine::raycastInterface(game, {850, 50}, hits);
        ASSERT_EQ(hits.size(), 1u) << c.what;
        EXPECT_EQ(hits[0], &inner) << c.what;
    }
    // The point on the rect's edge is inside; a hair beyond it is not.
    engine::raycastInterface(game, {900, 100}, hits);
    EXPECT_EQ(hits.size(), 1u);
    // The picture spans 800 to 900 in x, so 900 still counts as inside and 900.01 does not.
    engine::raycastInterface(game, {900.01f, 50}, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
