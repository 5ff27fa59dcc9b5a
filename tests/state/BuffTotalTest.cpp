/*
 * Takes one game through a series of changes and compares the hub's total of all buffs after each.
 * Every change works through the managers and conquests of play, and the total is asked for again
 * each time, so a value kept from an earlier step would show up as a wrong sum.
 */
#include <gtest/gtest.h>

#include <functional>

#include "state/SkillCounselorGame.h"

namespace {

using skill_counselor::SkillCounselorGame;

// The hub's total is made anew from its sources at each call, so every change of a source shows at once:
// conquests, counselors equipped, levelled up and taken off. (The timed boosts of skills: SkillBarTest.)
TEST(BuffTotal, FollowsEverySourceAsItChanges) {
    // One change and the totals expected after it. These are full sums, not differences, so the
    // steps build on each other and cannot be reordered alone.
    struct Step {
        const char* name;
        std::function<void(SkillCounselorGame&)> change;
        float coinPercent;
        float coinValue;
        float occupyPercent;
    };
    const Step steps[] = {
        {"nothing yet", [](SkillCounselorGame&) {}, 0, 0, 0},
        {"planet 1001 conquered", [](SkillCounselorGame& g) { g.game.conquer({"1001"}); }, 0.5f, 0, 0},
        {"planet 1002 conquered", [](SkillCounselorGame& g) { g.game.conquer({"1002"}); }, 0.5f, 0, 0.1f},
        {"counselor 1002 equipped",
         [](SkillCounselorGame& g) {
             // A counselor must be owned before it can be equipped, and one fragment is enough for
             // that.
             ASSERT_TRUE(g.counselors().AddCounselorFragment("1002", 1));
             ASSERT_TRUE(g.counselors().EquipCounselor("1002"));
         },
         1.5f, 0, 0.1f},
        {"counselor 1002 levelled up",
         [](SkillCounselorGame& g) { ASSERT_TRUE(g.counselors().UpCounselorLevel("1002")); }, 2.5f, 0, 0.1f},
        {"golden counselor 1003 equipped",
         [](SkillCounselorGame& g) {
             ASSERT_TRUE(g.counselors().AddCounselorFragment("1003", 1));
             ASSERT_TRUE(g.counselors().EquipCounselor("1003"));
         },
         2.5f, 5000, 0.1f},
        {"counselor 1002 taken off",
         [](SkillCounselorGame& g) { ASSERT_TRUE(g.counselors().UnloadCounselor("1002")); }, 0.5f, 5000,
         0.1f},
    };
    // One game for all steps. The coin percentage runs 0.5, then 1.5 with counselor 1002, 2.5 at
    // its second level, and back to 0.5 once it is taken off.
    SkillCounselorGame game;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(game);
        const BuffSum total = game.hub().GetAllBuffData();
        // The total has the same 34 entries even before the first conquest, so at() finds an
        // effect without any source and reads 0.
        EXPECT_EQ(total.size(), 34u);
        EXPECT_FLOAT_EQ(total.at(DataStruct::ALL_COIN_UP).number_percent, step.coinPercent);
        EXPECT_FLOAT_EQ(total.at(DataStruct::ALL_COIN_UP).number_value, step.coinValue);
        EXPECT_FLOAT_EQ(total.at(DataStruct::OCCUPY_EARNINGS).number_percent, step.occupyPercent);
    }
}

}  // namespace
