// The random sources: a seed replays its draws; a script hands out its draws kept inside each range.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "engine/core/RandomSource.h"

namespace {

// Mixes the three kinds of draw in one sequence, so a replay matches only if every kind moves the
// source on in the same way. Each draw is its own statement, which fixes their order.
std::vector<float> drawMixed(engine::RandomSource& random) {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(random.value());
        draws.push_back(static_cast<float>(random.rangeInt(-100, 100)));
        draws.push_back(random.rangeFloat(-5.0f, 5.0f));
    }
    return draws;
}

TEST(SeededRandom, TheSameSeedReplaysTheSameDraws) {
    engine::SeededRandom first(42), again(42), other(43);
    const auto draws = drawMixed(first);
    EXPECT_EQ(drawMixed(again), draws);
    // One differing draw among the 150 is enough here.
    EXPECT_NE(drawMixed(other), draws);
}

// A seed gives the numbers the standard distributions draw from a 64-bit twister of that seed, so that a
// saved seed replays the same run in every build.
TEST(SeededRandom, DrawsWhatTheStandardDistributionsDrawFromTheSeed) {
    // The last seed needs more than 32 bits, so a source that cut its seed down to 32 would fail
    // on it.
    for (const uint64_t seed : {uint64_t{1}, uint64_t{42}, uint64_t{0xdeadbeefcafe}}) {
        SCOPED_TRACE(seed);
        engine::SeededRandom random(seed);
        std::mt19937_64 reference(seed);
        for (int i = 0; i < 2000; ++i) {  // past several refills of the twister's state
            // The integer runs from 0 to 2^24, both ends included, and a float holds each of these
            // exactly. Dividing by a power of two adds no rounding, so exact equality can be
            // asked: 4194304 gives 0.25, and 1.0 itself can come up.
            const float value =
                static_cast<float>(std::uniform_int_distribution<uint32_t>(0, 1u << 24)(reference)) /
                static_cast<float>(1u << 24);
            ASSERT_EQ(random.value(), value) << i;
            // The upper end of rangeInt is left out while the standard distribution includes its
            // own, hence 1000 against 999. Both generators must be used up in step: one extra draw
            // on either side would shift every later comparison.
            ASSERT_EQ(random.rangeInt(-7, 1000), std::uniform_int_distribution<int>(-7, 999)(reference)) << i;
        }
    }
}

TEST(SeededRandom, DrawsStayInTheirRanges) {
    engine::SeededRandom random(7);
    std::set<int> ints;
    for (int i = 0; i < 1000; ++i) {
        ints.insert(random.rangeInt(3, 6));
        const float v = random.value();
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
        const float f = random.rangeFloat(-2.0f, 0.5f);
        EXPECT_TRUE(f >= -2.0f && f <= 0.5f) << f;
    }
    // The set shows both that 6 is never drawn and that each of 3, 4 and 5 does turn up.
    EXPECT_EQ(ints, (std::set<int>{3, 4, 5}));
    // An empty or backward range gives its first argument rather than failing.
    EXPECT_EQ(random.rangeInt(5, 5), 5);
    EXPECT_EQ(random.rangeInt(7, 3), 7);
    EXPECT_EQ(random.rangeFloat(1.5f, 1.5f), 1.5f);
}

TEST(ScriptedRandom, HandsOutTheScriptKeptInsideEachRange) {
    struct Case {
        const char* name;
        std::vector<int> ints;
        std::vector<float> floats;
        // The int draws are converted to float on return, so one table serves both kinds; the
        // small values used here convert exactly.
        std::function<float(engine::RandomSource&)> draw;
        float expected;
    };
    // A scripted int is the result itself, held to the range: 9 in 0 to 5 becomes 4, the last
    // value allowed. A scripted float is a fraction of the range, held to 0 to 1 first: 0.25
    // between 10 and 20 gives 12.5, and 1.5 gives 20.
    const Case cases[] = {
        {"int in range", {3}, {}, [](auto& r) { return r.rangeInt(0, 5); }, 3},
        {"int above the range", {9}, {}, [](auto& r) { return r.rangeInt(0, 5); }, 4},
        {"int below the range", {-3}, {}, [](auto& r) { return r.rangeInt(2, 5); }, 2},
        {"int after the script ran out", {}, {}, [](auto& r) { return r.rangeInt(2, 5); }, 2},
        {"int of an empty range", {3}, {}, [](auto& r) { return r.rangeInt(4, 4); }, 4},
        {"value", {}, {0.25f}, [](auto& r) { return r.value(); }, 0.25f},
        {"value above 1", {}, {1.5f}, [](auto& r) { return r.value(); }, 1.0f},
        {"value below 0", {}, {-0.5f}, [](auto& r) { return r.value(); }, 0.0f},
        {"float at a quarter of the range", {}, {0.25f}, [](auto& r) { return r.rangeFloat(10, 20); }, 12.5f},
        {"float above the range", {}, {1.5f}, [](auto& r) { return r.rangeFloat(10, 20); }, 20.0f},
        {"float after the script ran out", {}, {}, [](auto& r) { return r.rangeFloat(10, 20); }, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScriptedRandom random;
        for (const int v : c.ints) random.pushInt(v);
        for (const float v : c.floats) random.pushFloat(v);
        EXPECT_EQ(c.draw(random), c.expected);
        // An empty range or a spent script still counts as one draw.
        EXPECT_EQ(random.drawsMade(), 1);
    }
}

TEST(RandomSource, APointOfTheUnitDiscTakesItsTurnThenItsSquaredDistance) {
    engine::ScriptedRandom random;
    random.pushFloat(0.25f);  // a quarter turn
    random.pushFloat(0.25f);  // half way out
    // A quarter turn points along y, and the square root of 0.25 puts the point at 0.5, hence (0,
    // 0.5).
    const glm::vec2 point = random.insideUnitCircle();
    EXPECT_NEAR(point.x, 0.0f, 1e-6f);
    EXPECT_NEAR(point.y, 0.5f, 1e-6f);
    EXPECT_EQ(random.drawsMade(), 2);
    // The script is spent, so both draws are 0 and the distance of 0 gives the exact centre.
    EXPECT_EQ(random.insideUnitCircle(), glm::vec2(0.0f));

    engine::SeededRandom seeded(3);
    int quadrants[4] = {};
    for (int i = 0; i < 400; ++i) {
        const glm::vec2 p = seeded.insideUnitCircle();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        // The index adds 1 for a negative x and 2 for a negative y, so (-0.3, 0.2) counts in
        // quadrant 1. An even spread gives about 100 of the 400 points to each, and the bound of
        // 60 leaves room for chance.
        ++quadrants[(p.x < 0 ? 1 : 0) + (p.y < 0 ? 2 : 0)];
    }
    for (const int n : quadrants) EXPECT_GT(n, 60);
}

TEST(ScriptedRandom, KeepsIntsAndFloatsInSeparateQueues) {
    // The braces fill only the int queue, so the float pushed next is the first one value() hands
    // out and the ints keep their places.
    engine::ScriptedRandom random{4, 1};
    random.pushFloat(0.5f);
    EXPECT_EQ(random.value(), 0.5f);
    EXPECT_EQ(random.rangeInt(0, 10), 4);
    EXPECT_EQ(random.rangeInt(0, 10), 1);
    EXPECT_EQ(random.value(), 0.0f);
}

}  // namespace
