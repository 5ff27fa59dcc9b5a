/*
 * Sends one click point through Clone_ClickLock and checks the copy of the template marker: its
 * parent, position, scale and lifetime of one second.
 */
#include <gtest/gtest.h>

#include "battle/ScreenClicK.h"
#include "engine/widgets/Image.h"
#include "support/TestEngine.h"

namespace {

TEST(ScreenClicK, AMarkerShowsAtThePointUnderItsParentForOneSecond) {
    testing_support::TestEngine test;
    engine::Engine& e = test.engine();
    engine::GameObject& canvas = e.createObject("Canvas");
    engine::GameObject& markers = e.createObject("Markers", &canvas);
    // The offset tells world from local placement: a point taken as local would end up at (310,
    // 420).
    markers.transform().setLocalPosition({10, 20, 0});
    engine::GameObject& marker = e.createObject("ClickLock", &canvas);
    marker.addComponent<engine::Image>();
    // The scale of 3 on the template shows that the copy is set to scale 1 and does not inherit
    // it.
    marker.transform().setLocalScale(glm::vec3(3.0f));
    marker.setActive(false);
    auto& clicks = e.createObject("ScreenClicK", &canvas).addComponent<ScreenClicK>();
    clicks.ClickLock = marker.handle();
    clicks.ClickLock_Parent = markers.handle();

    clicks.Clone_ClickLock({300, 400, 0});
    ASSERT_EQ(markers.children().size(), 1u);
    engine::GameObject& copy = *markers.children()[0];
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(copy.transform().position(), glm::vec3(300, 400, 0));
    EXPECT_EQ(copy.transform().localScale(), glm::vec3(1.0f));
    EXPECT_NE(copy.getComponent<engine::Image>(), nullptr);
    // The checks at 0.95 s and 1.05 s bracket the second.
    e.runFor(0.95);
    EXPECT_EQ(markers.children().size(), 1u);
    e.runFor(0.1);
    EXPECT_TRUE(markers.children().empty());
    EXPECT_FALSE(marker.activeSelf());  // the template stays as it was
}

}  // namespace
