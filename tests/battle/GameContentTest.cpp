// The content registry: explosion picks, the sweep shuffle, flight paths (authored and drawn), the
// weighted pick and the view test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameContent.h"
#include "battle/MainCamera.h"
#include "battle/WaypointPath.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Template.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// A camera rig at `rig` looking along +Z and the registry, wired before it is created.
struct ContentScene {
    TestEngine t;
    // The initialisers run in declaration order and each uses the one before: the rig needs the
    // engine and the camera needs the rig. Keep the order.
    engine::GameObject& rigObject = t.engine().createObject("MainCamera");
    engine::Camera& camera = rigObject.addComponent<engine::Camera>();
    GameContent* content = nullptr;
    engine::GameObject* holder = nullptr;

    explicit ContentScene(glm::vec3 rig = glm::vec3(0.0f)) {
        rigObject.setTag("MainCamera");
        rigObject.transform().setLocalPosition(rig);
        camera.setAspect(0.5f);
        rigObject.addComponent<MainCamera>();
        holder = &t.engine().createObject("GameContent");
        // An inactive holder puts off the component's creation, so a test can set the path holders
        // first; create() then activates it and the paths are collected.
        holder->setActive(false);
        content = &holder->addComponent<GameContent>();
    }
    engine::GameObject& pathHolder(const char* name) { return t.engine().createObject(name, holder); }
    void addPath(engine::GameObject& parent, const char* name, FlightPath points) {
        t.engine().createObject(name, &parent).addComponent<WaypointPath>().waypoints = std::move(points);
    }
    void create() { holder->setActive(true); }
};

TEST(GameContent, IsTheInstanceOnceCreatedAndSetsTheSweepPoints) {
    ContentScene s;
    // Adding the component is not enough: the instance is set when the holder is activated.
    EXPECT_EQ(GameContent::instance, nullptr);
    s.create();
    EXPECT_EQ(GameContent::instance, s.content);
    EXPECT_EQ(s.content->LasrSweep,
              (std::array<glm::vec3, 4>{glm::vec3(0, 4.8f, 30), glm::vec3(0, -4.8f, 30),
                                        glm::vec3(-4.8f, 0, 30), glm::vec3(4.8f, 0, 30)}));
    s.holder->destroy();
    // destroy() takes effect with the next step, which is when the instance is cleared.
    s.t.engine().tick(engine::Engine::kHeadlessStep);
    EXPECT_EQ(GameContent::instance, nullptr);
}

TEST(GameContent, CollectsTheShownAuthoredPathsUnderEachHolderInTheOrderFound) {
    ContentScene s;
    engine::GameObject& toPlayer = s.pathHolder("toPlayergo");
    s.addPath(toPlayer, "A", {{1, 0, 0}, {2, 0, 0}});
    engine::GameObject& group = s.pathHolder("Group");
    // Moves the group below toPlayer, so B lies one level deeper than A and C. Expecting it
    // between them shows that the search goes down into a child before passing to the next
    // sibling.
    group.setParent(&toPlayer);
    s.addPath(group, "B", {{3, 0, 0}});
    s.addPath(toPlayer, "C", {{4, 0, 0}});
    s.addPath(toPlayer, "Hidden", {{9, 9, 9}});
    // An inactive path object is left out; its points would stand out as 9, 9, 9.
    toPlayer.findChild("Hidden")->setActive(false);
    engine::GameObject& toPlanet = s.pathHolder("toPlanetgo");
    s.addPath(toPlanet, "D", {{5, 0, 0}});
    s.content->toPlayergo = toPlayer.handle();
    s.content->toPlanetgo = toPlanet.handle();
    s.create();

    EXPECT_EQ(s.content->toPlayer,
              (std::vector<FlightPath>{{{1, 0, 0}, {2, 0, 0}}, {{3, 0, 0}}, {{4, 0, 0}}}));
    EXPECT_EQ(s.content->toPlanet, (std::vector<FlightPath>{{{5, 0, 0}}}));
}

TEST(GameContent, AuthoredPathsArePickedUniformlyAndMissingOnesGiveNoPath) {
    {
        ContentScene s;
        s.content->toPlayergo = s.pathHolder("toPlayergo").handle();
        s.addPath(*s.content->toPlayergo.get(), "A", {{1, 0, 0}});
        s.addPath(*s.content->toPlayergo.get(), "B", {{2, 0, 0}});
        s.content->toPlanetgo = s.pathHolder("toPlanetgo").handle();
        s.addPath(*s.content->toPlanetgo.get(), "C", {{3, 0, 0}});
        s.addPath(*s.content->toPlanetgo.get(), "D", {{4, 0, 0}});
        s.create();

        // The pushed 1 picks the second path. The next call finds nothing pushed, draws 0 and gets
        // the first, and the same pair of checks follows for the planet paths.
        s.t.random().pushInt(1);
        EXPECT_EQ(s.content->GetPlayerPath(1), (FlightPath{{2, 0, 0}}));
        EXPECT_EQ(s.content->GetPlayerPath(1), (FlightPath{{1, 0, 0}}));
        s.t.random().pushInt(1);
        EXPECT_EQ(s.content->GetMovePath(0), (FlightPath{{4, 0, 0}}));
        EXPECT_EQ(s.content->GetMovePath(0), (FlightPath{{3, 0, 0}}));

        // Kinds with no path must not draw, or they would shift the random sequence for later
        // callers. An unknown move kind gives four zero points, while an unknown player kind gives
        // an empty path.
        const int drawn = s.t.random().drawsMade();
        EXPECT_TRUE(s.content->GetPlayerPath(2).empty());
        EXPECT_EQ(s.content->GetMovePath(2), FlightPath(4, glm::vec3(0.0f)));
        EXPECT_EQ(s.content->GetMovePath(-1), FlightPath(4, glm::vec3(0.0f)));
        EXPECT_EQ(s.t.random().drawsMade(), drawn);
    }
    // With no holders set there is nothing to pick from, and both calls give an empty path instead
    // of failing.
    ContentScene none;
    none.create();
    EXPECT_TRUE(none.content->GetPlayerPath(1).empty());
    EXPECT_TRUE(none.content->GetMovePath(0).empty());
}

TEST(GameContent, TheDrawnPathTowardThePlanetFollowsItsDrawsFromTheCameraRig) {
    struct Case {
        const char* name;
        std::vector<float> coins;  // point 0 x and y, point 2 x and y
        std::vector<int> ints;     // point 1 x and y, point 2 x and y
        FlightPath expected;       // relative to the rig
    };
    // A coin above 0.5 makes point 0's x 3, else -3, and its y 6, else -4. For point 2 such a coin
    // chooses the negative range on that axis, otherwise the positive one. The last point lies 10
    // further out on each axis: -9, -6 leads to -19, -16, and 8, 8 to 18, 18. In the third case 9
    // is held to 3 and 0 to -7.
    const Case cases[] = {
        {"coins above a half",
         {0.9f, 0.6f, 0.7f, 0.8f},
         {-4, 4, -9, -6},
         {{3, 6, 8}, {-4, 4, 20}, {-9, -6, 35}, {-19, -16, 40}}},
        {"coins at a half or below",
         {0.5f, 0.1f, 0.5f, 0.0f},
         {3, -5, 8, 8},
         {{-3, -4, 8}, {3, -5, 20}, {8, 8, 35}, {18, 18, 40}}},
        // Draws kept inside their ranges: an integer draw never gives its upper end.
        {"draws out of range",
         {1.0f, 1.0f, 1.0f, 0.0f},
         {9, -9, 0, 20},
         {{3, 6, 8}, {3, -5, 20}, {-7, 8, 35}, {-17, 18, 40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rig is off the origin so that a path given in world coordinates would fail: the end
        // at depth 40 is expected at z 45.
        const glm::vec3 rig{0, 0, 5};
        ContentScene s(rig);
        s.create();
        for (const float v : c.coins) s.t.random().pushFloat(v);
        for (const int v : c.ints) s.t.random().pushInt(v);
        FlightPath expected = c.expected;
        for (glm::vec3& p : expected) p += rig;
        EXPECT_EQ(s.content->GetMovePath(1), expected);
        // Four coins and four integers; the last point is derived from point 2 and draws nothing.
        EXPECT_EQ(s.t.random().drawsMade(), 8);
    }
}

TEST(GameContent, ShipExplosionSoundsGoBySizeWithACoinBetweenThePair) {
    struct Case {
        int type;
        const char* size;  // nullptr: no sound
    };
    const Case cases[] = {{0, nullptr}, {1, "小"}, {2, "中"}, {3, "大"},    {4, "中"},
                          {5, "中"},    {6, "中"}, {7, "大"}, {8, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ContentScene s;
        s.create();
        // The two draws sit on either side of the limit: 0.51 gives the sound ending in 1, and
        // exactly 0.5 already gives the one ending in 2.
        s.t.random().pushFloat(0.51f);
        s.t.random().pushFloat(0.5f);
        if (!c.size) {
            EXPECT_EQ(s.content->GetShipBaoZhaBy(c.type), "");
            // A type without a sound leaves both pushed draws unused.
            EXPECT_EQ(s.t.random().drawsMade(), 0);
            continue;
        }
        const std::string stem = std::string("音乐音效/音效/爆炸-飞船-") + c.size;
        EXPECT_EQ(s.content->GetShipBaoZhaBy(c.type), stem + "1");
        EXPECT_EQ(s.content->GetShipBaoZhaBy(c.type), stem + "2");
    }
}

TEST(GameContent, AnExplosionTemplateIsTheFirstOfItsTypeElseTheDefault) {
    ContentScene s;
    const engine::Template fallback, small, large, otherLarge;
    s.content->efbaozha = &fallback;
    // Two entries share type 3 to show that the first one wins. Types 2 and 0 have no entry and
    // get the default.
    s.content->eFBaozhas = {{&small, 1}, {&large, 3}, {&otherLarge, 3}};
    EXPECT_EQ(s.content->getBaozhaBy(1), &small);
    EXPECT_EQ(s.content->getBaozhaBy(3), &large);
    EXPECT_EQ(s.content->getBaozhaBy(2), &fallback);
    EXPECT_EQ(s.content->getBaozhaBy(0), &fallback);
}

TEST(GameContent, TheSweepIsShuffledInPlaceByASwapOfEachPointWithADrawnOne) {
    ContentScene s;
    s.create();
    // This copies the points. A reference would change along with the shuffle, and the comparisons
    // below would prove nothing.
    const auto [a, b, c, d] = s.content->LasrSweep;
    // Swaps 0<>3, 1<>1, 2<>0, 3<>2.
    for (const int draw : {3, 1, 0, 2}) s.t.random().pushInt(draw);
    std::array<glm::vec3, 4>& shuffled = s.content->GetShuffle();
    EXPECT_EQ(&shuffled, &s.content->LasrSweep);
    // Step by step from a b c d: d b c a, then no change, then c b d a, then c b a d.
    EXPECT_EQ(shuffled, (std::array<glm::vec3, 4>{c, b, a, d}));
    // The next shuffle starts from there: with every draw 0 it rotates the points one place.
    EXPECT_EQ(s.content->GetShuffle(), (std::array<glm::vec3, 4>{d, c, b, a}));
    // Each shuffle draws four times, even when a point is swapped with itself. In the second one,
    // c b a d goes through b c a d and a c b d to d c b a.
    EXPECT_EQ(s.t.random().drawsMade(), 8);
}

TEST(GameContent, TheWeightedPickDrawsOverTheSummedWeightsFromTheEngineSource) {
    struct Case {
        const char* name;
        IdWeightPairList list;
        std::vector<int> draws;
        int expected;
    };
    // Weights 3 and 1 sum to 4, so draws 0, 1 and 2 fall to the first pair and 3 to the second.
    // With a sum of 0 there is nothing to draw from and the result is 0.
    const Case cases[] = {
        {"an empty list", {}, {}, 0},
        {"weights all 0", {{4, 0}, {5, 0}}, {}, 0},
        {"one pair", {{7, 1}}, {0}, 7},
        {"first of the pair's weight", {{1, 3}, {2, 1}}, {0}, 1},
        {"last of the first pair's weight", {{1, 3}, {2, 1}}, {2}, 1},
        {"the second pair", {{1, 3}, {2, 1}}, {3}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContentScene s;
        for (const int v : c.draws) s.t.random().pushInt(v);
        EXPECT_EQ(s.content->getWeightID(c.list), c.expected);
        // For the two lists without weight this expects no draw at all.
        EXPECT_EQ(s.t.random().drawsMade(), static_cast<int>(c.draws.size()));
    }
}

TEST(GameContent, APointIsInViewInFrontOfTheMainCameraAndInsideItsView) {
    struct Case {
        const char* name;
        glm::vec3 point;  // relative to the camera, which looks along -X
        bool inView;
    };
    // 60° high, half as wide: at depth 10 the view reaches tan 30° × 10 up and half that sideways.
    const float up = std::tan(glm::radians(30.0f)) * 10.0f;
    // Here `up` is about 5.77 and the sideways limit about 2.89, so 0.51 of `up`, about 2.94, is
    // just outside. The factor 0.999 keeps the edge case clear of rounding.
    const Case cases[] = {
        {"ahead", {-10, 0, 0}, true},
        {"on the top edge", {-10, up * 0.999f, 0}, true},
        {"above the view", {-10, up * 1.01f, 0}, false},
        {"beside the view", {-10, 0, -up * 0.51f}, false},
        {"behind, where the view coordinates are in range", {10, 0, 0}, false},
        {"behind and a little off the axis", {10, 1, 1}, false},
        {"beside the camera", {0, 1, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 eye{5, 1, 2};
        ContentScene s(eye);
        // Turns the rig from +Z to -X, so the test fails if the view check ignores the camera's
        // rotation. The eye away from the origin does the same for its position.
        s.rigObject.transform().setLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0)));
        s.create();
        EXPECT_EQ(s.content->IsInView(eye + c.point), c.inView);
    }
    ContentScene s;
    // Without the tag no main camera is found, and a point straight ahead counts as not in view.
    s.rigObject.setTag("");
    EXPECT_FALSE(s.content->IsInView({0, 0, 10}));
}

}  // namespace
