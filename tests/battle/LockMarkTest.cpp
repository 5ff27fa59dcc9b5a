#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "ProjectileScene.h"
#include "battle/LockMark.h"
#include "battle/LockMissile.h"
#include "engine/scene/Camera.h"

namespace {

using namespace projectile_scene;

glm::vec3 ScreenSpot(glm::vec3 world) {
    const glm::vec3 screen = engine::Camera::main()->worldToScreenPoint(world);
    return {screen.x, screen.y, 0};
}

TEST(LockMark, AMarkFollowsItsTargetsScreenPointAndRemovesItselfOnceTheTargetIsGone) {
    ProjectileScene s;
    engine::GameObject& target = s.engine().createObject("Target");
    target.transform().setLocalPosition({3, 2, 40});
    LockMark* mark = LockMark::AddLockMark(&target);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->gameObject().parent(), s.lockMarks);
    EXPECT_EQ(mark->Target.get(), &target);

    s.tick();
    EXPECT_EQ(mark->gameObject().transform().position(), ScreenSpot({3, 2, 40}));
    target.transform().setLocalPosition({-4, 1, 60});
    s.tick();
    EXPECT_EQ(mark->gameObject().transform().position(), ScreenSpot({-4, 1, 60}));

    const engine::ObjectHandle marker = mark->gameObject().handle();
    target.destroy();
    s.tick();
    EXPECT_TRUE(marker);
    s.tick();
    EXPECT_FALSE(marker);
}

TEST(LockMark, AMarkIsPlacedAgainWhenAnythingItsScreenPointHangsOnChanges) {
    struct Case {
        const char* name;
        void (*change)(ProjectileScene& s, engine::GameObject& target, engine::GameObject& marker);
    };
    const Case cases[] = {
        {"the target moves",
         [](ProjectileScene&, engine::GameObject& target, engine::GameObject&) {
             target.transform().setLocalPosition({-4, 1, 60});
         }},
        {"the camera moves",
         [](ProjectileScene&, engine::GameObject&, engine::GameObject&) {
             engine::Camera::main()->gameObject().transform().setLocalPosition({1, 0, -2});
         }},
        {"the camera turns",
         [](ProjectileScene&, engine::GameObject&, engine::GameObject&) {
             engine::Camera::main()->gameObject().transform().setLocalEulerAngles({0, 5, 0});
         }},
        {"the field of view widens",
         [](ProjectileScene&, engine::GameObject&, engine::GameObject&) {
             engine::Camera::main()->fieldOfView = 80;
         }},
        {"the screen turns to landscape",
         [](ProjectileScene& s, engine::GameObject&, engine::GameObject&) {
             s.engine().setScreenSize({1920, 1080});
         }},
        {"the rectangle moves",
         [](ProjectileScene& s, engine::GameObject&, engine::GameObject&) {
             s.lockMarks->transform().setLocalPosition({30, 40, 0});
         }},
        {"the marker moves to another rectangle",
         [](ProjectileScene& s, engine::GameObject&, engine::GameObject& marker) {
             engine::GameObject& other = s.engine().createObject("OtherRectangle");
             other.transform().setLocalPosition({30, 40, 0});
             marker.setParent(&other, false);
         }},
        {"something else moves the marker",
         [](ProjectileScene&, engine::GameObject&, engine::GameObject& marker) {
             marker.transform().setLocalPosition({5, 5, 0});
         }},
        {"another camera takes over",
         [](ProjectileScene& s, engine::GameObject&, engine::GameObject&) {
             engine::Camera::main()->setEnabled(false);
             engine::GameObject& other = s.engine().createObject("Other");
             other.setTag("MainCamera");
             other.transform().setLocalPosition({2, 1, 0});
             other.addComponent<engine::Camera>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileScene s;
        engine::GameObject& target = s.engine().createObject("Target");
        target.transform().setLocalPosition({3, 2, 40});
        engine::GameObject& marker = LockMark::AddLockMark(&target)->gameObject();
        s.tick();
        c.change(s, target, marker);
        const glm::vec3 expected = ScreenSpot(target.transform().position());
        EXPECT_GT(glm::distance(marker.transform().position(), expected), 1.0f);
        s.tick();
        const glm::vec3 placed = marker.transform().position();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(placed[axis], expected[axis], 1e-3f);
    }
}

TEST(LockMark, AMissileAimedAtThePlanetMarksItsAimPointOnTheScreenUntilItLands) {
    ProjectileScene s;
    auto& missile = s.body("Missile", {0, 0, 20}).addComponent<LockMissile>();
    missile.InitProjectile(&s.planet->gameObject(), Row(), s.playerSide);
    ASSERT_EQ(s.lockMarks->children().size(), 1u);
    const LockMark* mark = s.lockMarks->children()[0]->getComponent<LockMark>();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->Target.get(), missile.MoveTarget.get());
    s.tick();
    EXPECT_EQ(mark->gameObject().transform().position(),
              ScreenSpot(missile.MoveTarget->transform().position()));

    ASSERT_TRUE(s.runUntilGone(missile.gameObject().handle()));
    EXPECT_EQ(s.lockMarks->children().size(), 1u);
    s.tick();
    s.tick();
    EXPECT_TRUE(s.lockMarks->children().empty());
}

TEST(LockMark, NoMarkIsMadeWithoutTheRegistrysTemplateOrRectangle) {
    struct Case {
        const char* name;
        bool content;
        bool lockmark;
        bool rectangle;
    };
    for (const Case& c : {Case{"no registry", false, true, true}, Case{"no template", true, false, true},
                          Case{"no rectangle", true, true, false}}) {
        SCOPED_TRACE(c.name);
        ProjectileScene s;
        GameContent* content = GameContent::instance;
        if (!c.lockmark) content->Lockmark = nullptr;
        if (!c.rectangle) content->LockmarkRT = {};
        if (!c.content) content->gameObject().destroy();
        s.tick();
        EXPECT_EQ(LockMark::AddLockMark(&s.planet->gameObject()), nullptr);
        EXPECT_TRUE(s.lockMarks->children().empty());
    }
}

}  // namespace
