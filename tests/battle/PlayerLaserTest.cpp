/*
 * Plays the player's side of a laser battle through touches, keys and direct calls, and checks
 * what gets hit and what changes. A test builds a LaserBattle, places recording ships with
 * AddShip, often at a screen point that WorldAt turns into a position, feeds input to the engine
 * and ticks it, then reads the hits that ships and planet recorded. Input waits for a tick to take
 * effect, and random numbers are queued with pushFloat before the call that draws them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/LaserBattle.h"
#include "battle/MainCamera.h"
#include "battle/Player.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ShieldRipple.h"
#include "tutorial/Guide.h"

namespace {

using testing_support::LaserBattle;
using testing_support::RecordingShip;

// The planet is under this point, so a tap here hits it unless a ship is in the tap's window.
constexpr glm::vec2 kCentre{540, 960};

// Press and release both fall before the one tick, so the player gets the whole touch in a single
// frame.
void Tap(LaserBattle& b, glm::vec2 finger) {
    b.engine().input().press(finger.x, finger.y);
    b.engine().input().release(finger.x, finger.y);
    b.engine().tick(LaserBattle::kStep);
}

TEST(PlayerTargetFilter, AShipIsPickedWithin100PixelsAsideAndTheWindowAboveAndBelow) {
    struct Case {
        const char* name;
        glm::vec2 offset;  // of the ship's screen point from the finger
        float depth;       // negative: behind the camera, mirrored onto the finger
        bool byTap;
        bool byBeam;
    };
    const Case cases[] = {
        {"99 px aside and above: a tap's window, not the beam's", {99, 99}, 30, true, false},
        {"99 px aside and below", {-99, -99}, 30, true, false},
        {"39 px above: both", {99, 39}, 30, true, true},
        {"100 px aside: neither", {100.5f, 0}, 30, false, false},
        {"100 px above: neither", {0, 100.5f}, 30, false, false},
        {"behind the camera: never", {0, 0}, -30, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaserBattle b;
        const glm::vec2 finger{300, 700};
        RecordingShip& ship = b.AddShip(b.WorldAt(finger + c.offset, c.depth));
        // The second argument limits the distance above and below alone; sideways the limit stays
        // near 100. With 40, an offset of (99, 39) is picked while (99, 99) is not.
        EXPECT_EQ(b.player->GetTouchAirship({finger, 0}, 100) == &ship, c.byTap);
        EXPECT_EQ(b.player->GetTouchAirship({finger, 0}, 40) == &ship, c.byBeam);
    }
}

TEST(PlayerTargetFilter, TheFirstShipOfTheListThatQualifiesIsPicked) {
    LaserBattle b;
    b.AddShip(b.WorldAt({900, 200}, 30));
    RecordingShip& second = b.AddShip(b.WorldAt({310, 710}, 30));
    b.AddShip(b.WorldAt({300, 700}, 30));
    // List order wins over distance: the first ship is 600 px aside and fails, the second is 10 px
    // off each way and is taken, though the third sits exactly under the finger.
    EXPECT_EQ(b.player->GetTouchAirship({300, 700, 0}, 100), &second);
}

TEST(PlayerTap, ATapFiresOneShotAtTheShipUnderTheFinger) {
    LaserBattle b;
    RecordingShip& ship = b.AddShip(b.WorldAt(kCentre + glm::vec2(99, 99), 30));
    Tap(b, kCentre);
    ASSERT_EQ(ship.hits.size(), 1u);
    EXPECT_EQ(ship.hits[0].type, 0);
    EXPECT_TRUE(ship.hits[0].custom.empty());
    EXPECT_EQ(ship.hits[0].causer, "eflaser2");
    // The planet is under the finger as well, but the ship takes the shot alone.
    EXPECT_TRUE(b.planet->hits.empty());
    b.engine().runFor(1.0);
    EXPECT_EQ(ship.hits.size(), 1u);  // one shot, one hit
}

TEST(PlayerTap, ATapOnThePlanetHitsItOnceWithTheTapLook) {
    LaserBattle b;
    Tap(b, kCentre);
    ASSERT_EQ(b.planet->hits.size(), 1u);
    const auto& hit = b.planet->hits[0];
    EXPECT_EQ(hit.type, 1);
    ASSERT_EQ(hit.custom.size(), 2u);
    EXPECT_EQ(hit.custom[0], 0.5f);
    // On the shield, or on the body while the shield is down.
    const float surface = b.planet->Shield->activeSelf() ? PlanetView::ShiledRadius : 5.0f;
    EXPECT_NEAR(glm::length(hit.point - glm::vec3(0, 0, 40)), surface, 1e-3f);
    EXPECT_EQ(b.OneShots(LaserBattle::kTapSound), 1);
    // The shot is drawn to the planet and is gone 0.25 s later.
    engine::GameObject* shot = b.engine().find("eflaser2");
    ASSERT_NE(shot, nullptr);
    const glm::vec3 origin = MainCamera::instance->GetLocWH(10, 0, -1.2f);
    // The shot's length is its z scale times 25, so a target 50 units away would need a scale of
    // 2.
    EXPECT_NEAR(shot->transform().localScale().z * 25.0f, glm::distance(origin, hit.point), 1e-3f);
    b.engine().runFor(0.25);
    EXPECT_EQ(b.engine().find("eflaser2"), nullptr);
}

TEST(PlayerTap, ATapAtNothingAims40UnitsAlongTheTouchRayAndDoesNoDamage) {
    LaserBattle b;
    const glm::vec2 corner{20, 1900};
    Tap(b, corner);
    EXPECT_TRUE(b.planet->hits.empty());
    engine::GameObject* shot = b.engine().find("eflaser2");
    ASSERT_NE(shot, nullptr);
    const glm::vec3 aim = engine::Camera::main()->screenPointToRay(corner).pointAt(40);
    const glm::vec3 origin = MainCamera::instance->GetLocWH(10, 0, -1.2f);
    EXPECT_NEAR(glm::distance(shot->transform().position(), origin), 0, 1e-4f);
    const glm::vec3 towardAim = glm::normalize(aim - origin);
    EXPECT_NEAR(glm::dot(shot->transform().forward(), towardAim), 1, 1e-5f);
    EXPECT_NEAR(shot->transform().localScale().z * 25.0f, glm::distance(origin, aim), 1e-3f);
}

TEST(PlayerHits, EveryHitOnTheShipCountsOneAndShakesTheCamera) {
    for (const float amount : {1.0f, 0.0f, 250.0f, -3.0f}) {
        SCOPED_TRACE(amount);
        LaserBattle b;
        b.player->Health = 7;
        b.test.random().pushFloat(1);  // a shake at full strength, to the right
        b.test.random().pushFloat(1);
        engine::GameObject& causer = b.engine().createObject("Bullet");
        b.player->TakeDamage(amount, 0, &causer, {}, {});
        // Health goes up by one per hit whatever the amount is: 7 becomes 8 for 0, 250 and even
        // -3.
        EXPECT_EQ(b.player->Health, 8);
        EXPECT_EQ(b.player->LastDamageCauser.get(), &causer);
        EXPECT_TRUE(MainCamera::instance->shake.isActive());
        float farthest = 0;
        for (int frame = 0; frame < 40; ++frame) {
            b.engine().tick(LaserBattle::kStep);
            // The camera's distance from the origin is read as the shake, which holds while its
            // rest position is the origin. The largest value over 40 frames must be above 0 and at
            // most 0.25.
            farthest =
                std::max(farthest, glm::length(MainCamera::instance->gameObject().transform().position()));
        }
        EXPECT_GT(farthest, 0.0f);
        EXPECT_LE(farthest, 0.25f + 1e-4f);
    }
}

TEST(PlayerHits, AHitOnTheForceFieldLeavesARippleWhenThereIsOne) {
    LaserBattle b;
    b.player->HitShield({0, -4, 10});
    const auto* ripple = engine::componentOf<engine::ShieldRipple>(b.player->Shield);
    ASSERT_EQ(ripple->ripples().size(), 1u);
    EXPECT_EQ(ripple->ripples()[0].alpha, 1.0f);
    b.player->Shield = {};
    b.player->HitShield({0, -4, 10});  // no force field: nothing
}

TEST(PlayerAim, TheAimObjectIsAChildWithinTwoAndAHalfUnitsInTheShipsPlane) {
    LaserBattle b;
    b.test.random().pushFloat(1);  // a whole turn out at the edge of the disc: to the right
    b.test.random().pushFloat(1);
    engine::GameObject* target = b.player->GetPlayerTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), "t_PLAYER");
    EXPECT_EQ(target->parent(), &b.player->gameObject());
    const glm::vec3 offset = target->transform().position() - glm::vec3(0, -4.6f, 10);
    EXPECT_NEAR(offset.x, 2.5f, 1e-5f);
    // A whole turn brings the sine back to 0 but for rounding, hence the tolerance; z is compared
    // exactly because the offset stays in the plane.
    EXPECT_NEAR(offset.y, 0, 1e-5f);
    EXPECT_EQ(offset.z, 0);
}

TEST(PlayerShips, TheEndOfTheApproachRemovesTheShipsOutOfView) {
    LaserBattle b;
    RecordingShip& seen = b.AddShip({0, 0, 30});
    // Handles in place of references: both ships are destroyed later, and a handle can still be
    // tested then.
    const engine::ObjectHandle behind = b.AddShip({0, 0, -5}).gameObject().handle();
    const engine::ObjectHandle aside = b.AddShip({200, 0, 30}).gameObject().handle();
    b.player->ChangeState(1);
    EXPECT_EQ(b.player->planetShips.size(), 3u);
    b.player->ChangeState(2);
    // State 1 left all three ships in the list. State 2 cuts the list down inside the call, while
    // the objects themselves are checked after a tick.
    EXPECT_EQ(b.player->planetShips, std::vector<EnemyShip*>{&seen});
    b.engine().tick(LaserBattle::kStep);
    EXPECT_FALSE(behind);
    EXPECT_FALSE(aside);
    EXPECT_EQ(b.player->planetShips, std::vector<EnemyShip*>{&seen});
}

TEST(PlayerTutorial, TheTapEndsTheGuideShipStepAndAFullChargeAnswersTheLongPressTip) {
    struct Case {
        int step;
        std::vector<int> closed;
        bool answered;
    };
    for (const Case& c : {Case{0, {}, false}, Case{2, {2}, false}, Case{4, {}, true}}) {
        SCOPED_TRACE(c.step);
        std::vector<int> closed;
        // The hook creates the guide, with its step already running, before the battle is built;
        // step 0 leaves it idle.
        LaserBattle b({.beforeScene = [&](testing_support::TestEngine& test) {
            auto& guide = test.engine().createObject("Guide").addComponent<Guide>();
            if (c.step) guide.StartGuideNew(c.step, nullptr, [&](int step) { closed.push_back(step); });
        }});
        b.engine().input().play(engine::InputTimeline().press(0, kCentre).release(2.7, kCentre));
        b.engine().runFor(2.4);
        // At 2.4 s the finger is still down, so step 2 has closed without waiting for the release
        // at 2.7 s.
        EXPECT_EQ(closed, c.closed);
        EXPECT_FALSE(Guide::_instence->is_onLong);
        b.engine().runFor(0.5);
        // By 2.9 s the touch is over. The same hold is made in all three cases, but step 4 alone
        // takes it as an answer.
        EXPECT_EQ(Guide::_instence->is_onLong, c.answered);
    }
}

TEST(PlayerKeys, KeyASkipsTheShieldsOnlyAfterAFailedConquestAndOnlyInADevelopmentBuild) {
    struct Case {
        engine::Key key;
        int failed;
        bool developerKeys;
        Stage_Type after;
    };
    // Three conditions must hold together: key A, a failed conquest and developer keys. The second
    // case meets them all; each other case lacks one and stays in Shield.
    for (const Case& c :
         {Case{engine::Key::A, 0, true, Stage_Type::Shield}, Case{engine::Key::A, 1, true, Stage_Type::Over},
          Case{engine::Key::A, 1, false, Stage_Type::Shield},
          Case{engine::Key::B, 1, true, Stage_Type::Shield}}) {
        SCOPED_TRACE(std::to_string(c.failed) + (c.developerKeys ? " development" : " release"));
        LaserBattle b;
        b.player->developerKeys = c.developerKeys;
        b.planet->FailedCount = c.failed;
        b.engine().input().pressKey(c.key);
        b.engine().tick(LaserBattle::kStep);
        EXPECT_EQ(b.planet->CurStage, c.after);
    }
}

}  // namespace
