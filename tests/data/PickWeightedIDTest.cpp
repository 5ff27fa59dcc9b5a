/*
 * Scripts the random number that PickWeightedID receives, so each expected ID follows from the
 * pair list and one known draw. The scripted source also records the range it was asked for, which
 * lets the tests check the bounds of the draw. With no positive weight the result is 0 and no draw
 * happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "data/IdWeightPairList.h"
#include "engine/core/RandomSource.h"

namespace {

// Hands out one scripted draw and remembers the range it was asked for.
class OneDraw final : public engine::RandomSource {
public:
    explicit OneDraw(int draw) : draw_(draw) {}
    float value() override { return 0; }
    int rangeInt(int minInclusive, int maxExclusive) override {
        asked = {minInclusive, maxExclusive};
        return draw_;
    }
    float rangeFloat(float min, float) override { return min; }
    // Stays empty until rangeInt is called, which tells "no draw" apart from a draw over some
    // range.
    std::optional<std::pair<int, int>> asked;

private:
    int draw_;
};

TEST(PickWeightedID, DrawsBelowTheWeightSumAndWalksThePairs) {
    struct Case {
        const char* name;
        IdWeightPairList pairs;
        int draw;
        int expected;
    };
    // With weights 2, 3 and 5, a draw of 4 passes the first pair, leaving 4 - 2 = 2. That is below
    // 3, so ID 2 is picked.
    const Case cases[] = {
        {"a zero weight is never picked, first draw", {{5, 0}, {6, 3}}, 0, 6},
        {"a zero weight is never picked, last draw", {{5, 0}, {6, 3}}, 2, 6},
        {"first of two at r = 0", {{1, 1}, {2, 1}}, 0, 1},
        {"second of two at r = 1", {{1, 1}, {2, 1}}, 1, 2},
        {"walk subtracts each weight", {{1, 2}, {2, 3}, {3, 5}}, 4, 2},
        {"last pair takes the top of the range", {{1, 2}, {2, 3}, {3, 5}}, 9, 3},
        {"a negative weight counts as none", {{1, -5}, {2, 3}}, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int sum = 0;
        for (const auto& pair : c.pairs) sum += std::max(0, pair[1]);
        OneDraw random(c.draw);
        EXPECT_EQ(PickWeightedID(c.pairs, random), c.expected);
        ASSERT_TRUE(random.asked);
        EXPECT_EQ(*random.asked, std::make_pair(0, sum));
    }
}

TEST(PickWeightedID, NothingToPickGivesZeroWithoutADraw) {
    for (const IdWeightPairList& pairs : {IdWeightPairList{}, IdWeightPairList{{5, 0}}}) {
        OneDraw random(0);
        EXPECT_EQ(PickWeightedID(pairs, random), 0);
        EXPECT_FALSE(random.asked);
    }
}

}  // namespace
