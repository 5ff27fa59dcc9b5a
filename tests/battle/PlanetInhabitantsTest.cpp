/*
 * Covers the small figures that live on the planet: how many there are for a given hull, how they
 * stand, walk and hide, and how they are flung off. SpawnPeoples fills the list up to a target and
 * repeats itself every half second; each figure then looks after itself and leaves the list when
 * flung or destroyed. The planet's centre is at (0, 0, 40), and a smaller z is nearer the front.
 * Random draws are scripted before the call that uses them, in the order they are taken, so a
 * missing or extra draw shifts all that follow.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "PlanetScene.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"

namespace {

using planet_scene::kCentre;
using planet_scene::PlanetScene;

// With a model radius of 4.5 this makes 5, which is where the coordinates such as (5, 0, 40) and
// (0, 0, 45) in the tests come from.
constexpr float kStand = planet_scene::kModelRadius + 0.5f;  // the capsule's centre, half its height up

// Scripts where the next inhabitant stands: the height and turn of its direction (onUnitSphere), and its
// size (0: 1, 1: 1.4). Unscripted inhabitants stand on top, z up: (0, 0, 45).
void Place(PlanetScene& s, float height, float turn, float size) {
    // Height 0 gives the far side at z 45, 0.5 the middle and 1 the front at z 35. In the middle a
    // turn of 0 points to +x and 0.5 to -x.
    for (float draw : {height, turn, size}) s.t.random().pushFloat(draw);
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(PlanetInhabitants, TheHullSetsHowManyLiveOnThePlanetEachStandingOnItsSurface) {
    struct Case {
        const char* name;
        float hull;  // of 1000
        int target;
    };
    const Case cases[] = {{"above 60%", 700, 200}, {"above 30%", 500, 130}, {"the rest", 200, 50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanetScene s;
        s.SetHull(c.hull, 1000);
        Place(s, 0.5f, 0.0f, 1.0f);  // the first on the x axis, at 1.4 times the model's size
        // The first call fills up to the target at once, so no time has to pass before the list is
        // checked.
        s.planet->SpawnPeoples();
        EXPECT_EQ(s.planet->PersonNum, c.target);
        ASSERT_EQ(s.planet->aliens.size(), static_cast<size_t>(c.target));
        EXPECT_EQ(s.planet->curPersons, c.target);
        EXPECT_EQ(s.planet->alienheight, 1.0f);
        EXPECT_TRUE(s.planet->isInvoking("SpawnPeoples"));
        EXPECT_EQ(s.planet->aliens.back()->gameObject().name(), "Alien_" + std::to_string(c.target - 1));

        const Alien& first = *s.planet->aliens.front();
        const engine::GameObject& object = first.gameObject();
        EXPECT_EQ(object.name(), "Alien_0");
        EXPECT_EQ(object.parent(), s.mesh);
        EXPECT_EQ(object.layer, GLayer::AI);
        // The figure stands at 5 from the centre although it is 1.4 times the size: the scale does
        // not change the standing height.
        ExpectNear(object.transform().position(), kCentre + glm::vec3(kStand, 0, 0));
        ExpectNear(object.transform().up(), {1, 0, 0});
        EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.4f);
        EXPECT_EQ(first.Rig->mass, 1.0f);
    }
}

TEST(PlanetInhabitants, TheRefillRunsEveryHalfSecondAsOneChainAndKeepsASurplus) {
    PlanetScene s;
    s.SetHull(1000, 1000);
    s.planet->SpawnPeoples();
    ASSERT_EQ(s.planet->aliens.size(), 200u);

    // The hull falls to 20%: the target is 50, but nobody is removed.
    s.SetHull(200, 1000);
    // One period of the chain: the lower target is taken over, but the refill adds figures and
    // takes none away.
    s.t.engine().runFor(0.5);
    EXPECT_EQ(s.planet->PersonNum, 50);
    EXPECT_EQ(s.planet->aliens.size(), 200u);

    // A new set-up a quarter period into the chain replaces it; five are flung at once.
    s.SetHull(1000, 1000);
    // The clock is now at 0.75 s. The old chain would refill at 1.0 s, the new one does so at 1.25
    // s.
    s.t.engine().runFor(0.25);
    s.planet->SpawnPeoples();
    // HitFly takes the figure out of the planet's list, so the five are copied first; walking the
    // list itself while it shrinks would go wrong.
    const std::vector<Alien*> flung(s.planet->aliens.begin(), s.planet->aliens.begin() + 5);
    for (Alien* alien : flung) alien->HitFly({});
    EXPECT_EQ(s.planet->aliens.size(), 195u);
    // At 1.1 s the old chain's turn has passed. Five still missing means that it was replaced and
    // does not run beside the new one.
    s.t.engine().runFor(0.35);  // past where the replaced chain would have refilled
    EXPECT_EQ(s.planet->aliens.size(), 195u);
    s.t.engine().runFor(0.2);
    EXPECT_EQ(s.planet->aliens.size(), 200u);
    EXPECT_EQ(s.planet->curPersons, 200);
}

TEST(PlanetInhabitants, AHitFlingsThoseNearItsPointOnlyWithoutShieldStrengthAndWithARadius) {
    struct Case {
        const char* name;
        float shieldPoint;
        glm::vec3 point;
        std::vector<float> custom;
        size_t flung;
    };
    const glm::vec3 onFirst = kCentre + glm::vec3(kStand, 0, 0);
    // From the first figure at (5, 0, 40) the 48 at (0, 0, 45) are about 7.07 away and the second
    // is 10 away. Radius 1 therefore takes one and radius 11 takes all 50. A hit point of zero
    // counts as no point.
    const Case cases[] = {
        {"radius 1 at the first", 0, onFirst, {1}, 1}, {"radius 11 takes all 50", 0, onFirst, {11, 40}, 50},
        {"shield strength left", 10, onFirst, {1}, 0}, {"no hit point", 0, glm::vec3(0.0f), {1}, 0},
        {"no extra values", 0, onFirst, {}, 0},        {"radius 0", 0, onFirst, {0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlanetScene s;
        // A layer is set just when there is strength to go with it, so the shield state is
        // consistent in each case.
        s.SetLayers(c.shieldPoint > 0 ? 1 : 0, c.shieldPoint, 1000);
        s.SetHull(200, 1000);
        Place(s, 0.5f, 0.0f, 0.0f);  // (5, 0, 40)
        Place(s, 0.5f, 0.5f, 0.0f);  // (-5, 0, 40); the other 48 at (0, 0, 45)
        s.planet->SpawnPeoples();
        // Kept before the hit, as a flung figure is no longer in the list; its object lives on for
        // a while, so its state can still be read.
        Alien* first = s.planet->aliens.front();
        s.Hit(1, c.custom, DamageMissile, c.point);
        EXPECT_EQ(s.planet->aliens.size(), 50 - c.flung);
        EXPECT_EQ(s.planet->curPersons, static_cast<int>(50 - c.flung));
        EXPECT_EQ(first->state == Alien::kFlung, c.flung > 0);
    }
}

TEST(PlanetInhabitants, AFlungInhabitantFliesAwayFromTheCentreWithoutChoosingToWalkAndIsGone5_5sLater) {
    PlanetScene s;
    s.SetHull(200, 1000);
    Place(s, 0.5f, 0.0f, 0.0f);
    s.planet->SpawnPeoples();
    Alien& alien = *s.planet->aliens.front();
    // A due choice would switch the figure to idle or walking on its next step. Being flung has to
    // take precedence over it.
    alien.ftt = Alien::kChoiceTime;  // an idle/walk choice is due
    s.t.random().pushFloat(0.5f);    // the cry: above 0.2
    s.t.random().pushInt(3);
    // The spin draws come after the cry's chance and its choice of sound. They give the axis x,
    // which is then turned at a speed of 10.
    for (float draw : {1.0f, 0.5f, 0.0f}) s.t.random().pushFloat(draw);  // the spin: (1, 0, 0)
    // The direction passed in is -z while the figure stands on +x. The checks below find it flying
    // along +x, away from the centre.
    alien.HitFly({0, 0, -1});

    EXPECT_EQ(alien.state, Alien::kFlung);
    EXPECT_FALSE(alien.useGravity);
    EXPECT_EQ(alien.gameObject().parent(), nullptr);
    EXPECT_FALSE(alien.selfanimator->enabled());
    EXPECT_FALSE(alien.selfcollider->enabled());
    EXPECT_EQ(alien.Rig->constraints, engine::RigidbodyConstraints::None);
    ExpectNear(alien.Rig->angularVelocity, {10, 0, 0});
    EXPECT_EQ(s.Sounds(), std::vector<std::string>{"音乐音效/人声/炸飞3"});
    EXPECT_EQ(s.planet->aliens.size(), 49u);
    EXPECT_EQ(s.planet->curPersons, 49);

    // The handle tells whether the object still exists. The reference to the figure cannot be used
    // for that, since it is no longer valid once the object is gone.
    const engine::ObjectHandle handle = alien.gameObject().handle();
    s.t.engine().runFor(1.0);
    // Slowed from 25 to 6 on its way out, still flung.
    EXPECT_EQ(alien.state, Alien::kFlung);
    EXPECT_FALSE(alien.selfanimator->GetBool("Walk"));
    EXPECT_NEAR(glm::length(alien.Rig->velocity), 6.0f, 1e-4f);
    const glm::vec3 out = glm::normalize(alien.gameObject().transform().position() - kCentre);
    EXPECT_NEAR(glm::dot(glm::normalize(alien.Rig->velocity), out), 1.0f, 1e-3f);
    // At a steady 6 a second it would get from 5 to 11 at most, so passing 14 shows the faster
    // start.
    EXPECT_GT(alien.gameObject().transform().position().x, 14.0f);
    // The clock reaches 5.4 s here and 5.6 s after the next wait, one on each side of the 5.5 s
    // lifetime.
    s.t.engine().runFor(4.4);
    EXPECT_TRUE(handle);
    s.t.engine().runFor(0.2);
    EXPECT_FALSE(handle);
}

TEST(PlanetInhabitants, InhabitantsRemovedAnyOtherWayLeaveTheListToo) {
    PlanetScene s;
    s.SetHull(200, 1000);
    s.planet->SpawnPeoples();
    s.planet->aliens.front()->gameObject().destroy();
    // The list is checked after a tick, once the destruction has been carried out.
    s.t.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(s.planet->aliens.size(), 49u);
    // The two numbers part here: the list has 49, while the counter goes down just for those who
    // are flung.
    EXPECT_EQ(s.planet->curPersons, 50);  // counts only the flung
    // The figures are children of the model, so destroying it takes them along, and the list must
    // not keep pointers to them.
    s.mesh->destroy();                    // the model replaced
    s.t.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_TRUE(s.planet->aliens.empty());
}

TEST(PlanetInhabitants, ThoseBehindThePlanetAreHiddenUntilTheyAreAllFlung) {
    PlanetScene s;
    s.SetHull(200, 1000);
    Place(s, 1.0f, 0.0f, 0.0f);  // in front, z 35; the others behind, z 45
    s.planet->SpawnPeoples();
    Alien* front = s.planet->aliens[0];
    Alien* back = s.planet->aliens[1];
    s.t.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_TRUE(front->gameObject().activeSelf());
    EXPECT_FALSE(back->gameObject().activeSelf());

    // No tick runs between this and the checks, so it is the fling itself that makes the hidden
    // figure visible again. Otherwise those behind the planet would fly off unseen.
    s.planet->bActiveHideAlien = false;
    s.planet->FlyAline();
    EXPECT_TRUE(s.planet->aliens.empty());
    EXPECT_TRUE(back->gameObject().activeSelf());
    EXPECT_EQ(back->state, Alien::kFlung);
    EXPECT_EQ(s.planet->curPersons, 0);
}

TEST(PlanetInhabitants, OneTakenOffTheModelIsHiddenByItsOwnWorldDepth) {
    // The hide line lies at z 41; the holder sits at z 100, so its children are behind in its space.
    struct Case {
        std::string name;
        bool onHolder;
        float z;  // world
        bool seen;
    };
    const Case cases[] = {{"on no parent, in front", false, 35, true},
                          {"on no parent, behind", false, 45, false},
                          {"on a holder, in front", true, 35, true},
                          {"on a holder, behind", true, 45, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanetScene s;
        s.SetHull(200, 1000);
        s.planet->SpawnPeoples();
        engine::GameObject& alien = s.planet->aliens[0]->gameObject();
        engine::GameObject* holder = nullptr;
        if (c.onHolder) {
            holder = &s.t.engine().createObject("Holder");
            holder->transform().setPosition({0, 0, 100});
        }
        // The parent is set before the position, so the world depth holds under either parent.
        // Below the holder, world z 35 and 45 are -65 and -55 in local terms, values that say
        // nothing about the hide line.
        alien.setParent(holder);
        alien.transform().setPosition({0, 10, c.z});
        s.t.engine().tick(engine::Engine::kHeadlessStep);
        EXPECT_EQ(alien.activeSelf(), c.seen);
        // Hiding or moving a figure to another parent does not take it off the planet's list.
        EXPECT_EQ(s.planet->aliens.size(), 50u);
    }
}

TEST(PlanetInhabitants, OnThePlanetTheyArePulledToItsCentreAndChooseToIdleOrWalkToNewPoints) {
    PlanetScene s;
    s.SetHull(200, 1000);
    Place(s, 0.5f, 0.0f, 0.0f);  // (5, 0, 40)
    s.planet->SpawnPeoples();
    Alien& alien = *s.planet->aliens.front();
    engine::Transform& transform = alien.gameObject().transform();

    // The pull, and standing upright, with no choice due.
    alien.ftt = 0;
    // The physics step is called by hand, so exactly one step of 0.02 s is measured. The pull of
    // 9.8 points along -x, from the figure at +x toward the centre.
    alien.fixedUpdate(0.02f);
    ExpectNear(alien.Rig->force(), {-9.8f, 0, 0});
    ExpectNear(transform.up(), {1, 0, 0});
    EXPECT_FLOAT_EQ(alien.ftt, 0.02f);

    struct Choice {
        float draw;
        int state;
    };
    // Walking comes first so that the idle case also has to clear the Walk flag. The draw of 0.5
    // still means idle and 0.6 means walking.
    for (const auto& choice : {Choice{0.6f, Alien::kWalking}, Choice{0.5f, Alien::kIdle}}) {
        SCOPED_TRACE(choice.draw);
        alien.ftt = Alien::kChoiceTime;
        s.t.random().pushFloat(choice.draw);
        // A walking figure also takes a step at once and draws its walk time. An idle one does
        // not, and a draw queued for it would be left over for the next call.
        if (choice.state == Alien::kWalking)
            s.t.random().pushFloat(1.0f);  // its walking step: no new target yet
        alien.fixedUpdate(0.02f);
        EXPECT_EQ(alien.state, choice.state);
        EXPECT_EQ(alien.selfanimator->GetBool("Walk"), choice.state == Alien::kWalking);
        EXPECT_EQ(alien.selfanimator->GetBool("Idle"), choice.state == Alien::kIdle);
        EXPECT_EQ(alien.ftt, 0.0f);
    }

    // A step toward the target covers 0.35 of the way a second.
    alien.tt = 0;
    // Taken in local space, because the walk moves the figure relative to the model and the target
    // is held in the same space.
    const glm::vec3 start = transform.localPosition();
    alien.curMovepoint = start + glm::vec3(0, 10, 0);
    s.t.random().pushFloat(1.0f);  // the walk lasts up to 6 s
    alien.CalcMovePoint(0.02f);
    // The distance is 10, so one step covers 10 * 0.02 * 0.35 = 0.07.
    ExpectNear(transform.localPosition(), start + glm::vec3(0, 10 * 0.02f * 0.35f, 0));
    EXPECT_FLOAT_EQ(alien.tt, 0.02f);

    // Past its time, a new target 0.65 capsule heights above the surface, in the model's space.
    alien.tt = 7;
    s.t.random().pushFloat(0.5f);                                        // 3 s
    for (float draw : {1.0f, 0.5f, 0.5f}) s.t.random().pushFloat(draw);  // the direction (1, 0, 0)
    alien.CalcMovePoint(0.02f);
    const glm::vec3 world = kCentre + glm::vec3(planet_scene::kModelRadius + 0.65f, 0, 0);
    // The world point is (5.15, 0, 40). The inverse of the model's matrix brings it into local
    // space, with w = 1 so that the model's position is taken into account.
    ExpectNear(alien.curMovepoint,
               glm::vec3(glm::inverse(s.mesh->transform().localToWorld()) * glm::vec4(world, 1)));
    EXPECT_EQ(alien.tt, 0.0f);
}

}  // namespace
