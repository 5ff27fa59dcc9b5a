/*
 * Tests the marks that lie over a target's point on the screen. LockMark::AddLockMark makes a
 * marker under the lock-mark rectangle, and with each frame the marker is set to the spot where
 * the main camera shows its target. The tests change something that spot depends on, run one frame
 * and compare the marker with ScreenSpot, which works the same point out afresh from the camera.
 * They also cover the end of a mark after its target is gone, the mark that a missile makes for
 * itself, and the cases where none can be made.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "ProjectileScene.h"
#include "battle/LockMark.h"
#include "battle/LockMissile.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Camera.h"

namespace {

using namespace projectile_scene;

// Uses the main camera and the screen as they are at the time of the call, so it has to be called
// after a change to give the new spot. Depth is dropped because marks lie flat at z 0.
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

    // The handle is taken while the marker lives and turns false once it is gone, so it can be
    // tested where the mark pointer could no longer be used.
    const engine::ObjectHandle marker = mark->gameObject().handle();
    target.destroy();
    // The mark outlives its target by one frame and is gone after the second.
    s.tick();
    EXPECT_TRUE(marker);
    s.tick();
    EXPECT_FALSE(marker);
}

// Each case starts from a mark placed once, makes one change and allows one frame to catch up. The
// changes cover the target, the camera, the screen, the rectangle and the marker itself.
TEST(LockMark, AMarkIsPlacedAgainWhenAnythingItsScreenPointHangsOnChanges) {
    struct Case {
        const char* name;
        void (*change)(ProjectileScene& s, engine::GameObject& target, engine::GameObject& marker);
    };
    // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
    // Whatever they need comes in as arguments.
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
             // The old camera is switched off before the new one is added, so Camera::main() finds
             // the new one, both for the mark and for ScreenSpot.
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
        // Before the frame runs the marker must be more than a pixel away from its new spot.
        // Otherwise the case would pass even if the mark never moved.
        EXPECT_GT(glm::distance(marker.transform().position(), expected), 1.0f);
        s.tick();
        const glm::vec3 placed = marker.transform().position();
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(placed[axis], expected[axis], 1e-3f);
    }
}

// Moves an object in its update, once, when told to.
class MoveOnce : public engine::Component {
public:
    engine::Transform* moved = nullptr;
    bool due = false;
    glm::vec3 to{0.0f};
    // Clears the flag after the move, so setting due once gives one move, in the next update. The
    // moved pointer is read only when due is set and must have been filled in by then.
    void update(float) override {
        if (due) moved->setLocalPosition(to);
        due = false;
    }
};

// A mark left alone for frames keeps still until something its point hangs on changes, and then follows it
// in the same frame as a mark just made would.
TEST(LockMark, ASettledMarkFollowsEachChangeItsScreenPointHangsOn) {
    // What a case may change, held by reference so that changes reach the objects of the running
    // test.
    struct Scene {
        ProjectileScene& s;
        engine::GameObject& holder;  // the target's parent
        engine::GameObject& target;  // a body at rest
        engine::GameObject& marker;
        engine::GameObject& other;  // another mark's target
        MoveOnce& mover;            // runs before the marks
    };
    struct Case {
        const char* name;
        void (*change)(Scene& c);
    };
    // Target positions here are local to the holder at z 25, so {-4, 1, 20} puts the target at
    // (-4, 1, 45) in the world while the holder is unturned.
    const Case cases[] = {
        {"the target moves", [](Scene& c) { c.target.transform().setLocalPosition({-4, 1, 20}); }},
        {"the target's parent turns",
         [](Scene& c) { c.holder.transform().setLocalRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0))); }},
        {"the physics moves the target",
         [](Scene& c) { c.target.getComponent<engine::Rigidbody>()->velocity = {60, 0, 0}; }},
        {"a component that runs before the marks moves the target",
         [](Scene& c) {
             c.mover.due = true;
             c.mover.to = {-4, 1, 20};
         }},
        {"the camera moves",
         [](Scene&) { engine::Camera::main()->gameObject().transform().setLocalPosition({1, 0, -2}); }},
        {"the field of view widens", [](Scene&) { engine::Camera::main()->fieldOfView = 80; }},
        {"the screen turns to landscape", [](Scene& c) { c.s.engine().setScreenSize({1920, 1080}); }},
        {"the rectangle moves", [](Scene& c) { c.s.lockMarks->transform().setLocalPosition({30, 40, 0}); }},
        {"something else moves the marker", [](Scene& c) { c.marker.transform().setLocalPosition({5, 5, 0}); }},
        {"a second mark follows the same target",
         [](Scene& c) {
             LockMark::AddLockMark(&c.target);
             for (int frame = 0; frame < 3; ++frame) c.s.engine().tick(engine::Engine::kFixedStep);
             c.target.transform().setLocalPosition({-4, 1, 20});
         }},
        {"many changes leave no room to note the target's",
         [](Scene& c) {
             // Moves another mark's target thousands of times before the real target moves once.
             // Since change % 7 differs from one pass to the next, each pass is a true move, and
             // the last one, 4999, leaves x at 1. The world transform is read between moves, so
             // that each follows a fresh reading.
             for (int change = 0; change < 5000; ++change) {
                 c.other.transform().world();
                 c.other.transform().setLocalPosition({static_cast<float>(change % 7), -9, 50});
             }
             c.target.transform().setLocalPosition({-4, 1, 20});
         }},
        {"the mark is given another target",
         [](Scene& c) { c.marker.getComponent<LockMark>()->InitLockMark(&c.other); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ProjectileScene s;
        // Frames of one fixed step each, so that a moving body moves in each.
        const auto tick = [&] { s.engine().tick(engine::Engine::kFixedStep); };
        engine::GameObject& holder = s.engine().createObject("Holder");
        holder.transform().setLocalPosition({0, 0, 25});
        engine::GameObject& target = s.engine().createObject("Target", &holder);
        target.transform().setLocalPosition({3, 2, 0});
        target.addComponent<engine::Rigidbody>();
        target.addComponent<engine::SphereCollider>();
        engine::GameObject& other = s.engine().createObject("Other");
        other.transform().setLocalPosition({-6, -9, 50});
        auto& mover = s.engine().createObject("Mover").addComponent<MoveOnce>();
        mover.moved = &target.transform();
        engine::GameObject& marker = LockMark::AddLockMark(&target)->gameObject();
        LockMark::AddLockMark(&other);
        // Several frames without any change let the marks settle, which is the state this test is
        // about.
        for (int frame = 0; frame < 5; ++frame) tick();
        Scene scene{s, holder, target, marker, other, mover};

        // Looks up the mark's present target, so it also gives the right spot after a case has
        // handed the mark another one.
        const auto spotOf = [](const engine::GameObject& marked) {
            return ScreenSpot(marked.getComponent<LockMark>()->Target->transform().position());
        };

        test.change(scene);
        // Read after the change but before the frame, so the distance check below proves that the
        // frame had something to correct.
        const glm::vec3 before = marker.transform().position();
        tick();
        EXPECT_GT(glm::distance(before, spotOf(marker)), 1.0f);
        // Goes through all marks under the rectangle, so the mark on the other object, and a
        // second one on the same target, must be right as well.
        for (const engine::GameObject* each : s.lockMarks->children()) {
            const glm::vec3 expected = spotOf(*each);
            const glm::vec3 placed = each->transform().position();
            for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(placed[axis], expected[axis], 1e-3f);
        }
    }
}

// Initialising the missile makes the mark by itself. The mark is tied to the missile's MoveTarget
// and not to the planet object, so it shows the point being aimed at.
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
    // When the missile is gone its mark is still there. Two further frames remove it, as with any
    // mark whose target has gone.
    EXPECT_EQ(s.lockMarks->children().size(), 1u);
    s.tick();
    s.tick();
    EXPECT_TRUE(s.lockMarks->children().empty());
}

// Each case takes away one thing that AddLockMark needs and leaves the others. The call must then
// return null and add nothing under the rectangle.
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
        // Fetched while the registry still exists. Destroying it comes last, after the fields have
        // been cleared through this pointer.
        GameContent* content = GameContent::instance;
        if (!c.lockmark) content->Lockmark = nullptr;
        if (!c.rectangle) content->LockmarkRT = {};
        if (!c.content) content->gameObject().destroy();
        // One frame runs first, so that a registry destroyed above is gone by the time a mark is
        // asked for.
        s.tick();
        EXPECT_EQ(LockMark::AddLockMark(&s.planet->gameObject()), nullptr);
        // The scene keeps its own pointer to the rectangle, so its children can be checked even
        // when the registry's handle has been emptied.
        EXPECT_TRUE(s.lockMarks->children().empty());
    }
}

}  // namespace
