// The chest roll by chest type over the player's collections, and the drop filters, on tiny tables with
// scripted draws.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/ReadChestData.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/ReadSkillManage.h"
#include "state/RewardsGame.h"
#include "state/UnlockDFManager.h"

namespace {

using DataStruct::ALLWEAPONDAMUP;
using DataStruct::LASER;

// Two rises take LASER to its last level in these tables, after which the roll leaves it out. The
// calls go through the running manager, so a game must have been started first.
void MaxLaser() {
    ReadSkillManage::_instance->UpSkillLevel(LASER);
    ReadSkillManage::_instance->UpSkillLevel(LASER);
}

TEST(ChestRoll, DrawsWhatTheChestTypeAllowsFromThePlayersCollections) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int chest;
        bool isAll;
        std::vector<int> draws;  // the count first, then one weighted draw per item
        std::vector<int> expected;
    };
    // The scripted draws sit on the borders between weights. In chest 801 with LASER out and
    // ALLWEAPONDAMUP owned, a draw of 9 still gives 20 and a draw of 10 already gives 2, so the
    // first card covers 0 to 9. In chest 301, 49 gives 15001 and 50 gives 15051. A count draw of 0
    // means three cards from 801 and two from 301 or 901. With isAll the three usable cards
    // already fill that count, so no weighted draw is scripted.
    const std::vector<Case> cases = {
        // Skill cards: LASER at its last level and ALLWEAPONDAMUP not owned are skipped.
        {"skills skip the maxed and the unowned ALLWEAPONDAMUP",
         MaxLaser,
         801,
         false,
         {0, 0, 10, 29},
         {2, 2, 2}},
        {"ALLWEAPONDAMUP comes once owned",
         [] {
             MaxLaser();
             ReadSkillManage::_instance->UpSkillLevel(ALLWEAPONDAMUP);
         },
         801,
         false,
         {0, 9, 10, 39},
         {20, 2, 2}},
        {"every skill maxed gives nothing",
         [] {
             MaxLaser();
             ReadSkillManage::_instance->UpSkillLevel(ALLWEAPONDAMUP);
             ReadSkillManage::_instance->UpSkillLevel(ALLWEAPONDAMUP);
             ReadSkillManage::_instance->UpSkillLevel(DataStruct::NUCLEAR_BOMB);
         },
         801,
         false,
         {0, 0, 0, 0},
         {}},
        {"isAll gives each usable card once before drawing",
         [] { ReadSkillManage::_instance->UpSkillLevel(ALLWEAPONDAMUP); },
         801,
         true,
         {0},
         {1, 20, 2}},
        {"counselors only once their planet is conquered", [] {}, 901, false, {0, 0, 0}, {}},
        {"a conquered planet's counselor, by its key",
         [] { LoadPassedPlanetRecord::_instance->UpdatePassedPlanet("1001"); },
         901,
         false,
         {0, 0, 0},
         {1001, 1001}},
        {"airship cards by key, drawn by weight", [] {}, 301, false, {0, 49, 50}, {15001, 15051}},
        {"an airship at its last level is skipped",
         [] { UnlockDFManager::_instance->AddDFFragment("15051", 1); },
         301,
         false,
         {0, 99, 99},
         {15001, 15001}},
        {"other chests hand out their reward ids", [] {}, 101, false, {0}, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rewards_game::RewardsGame game;
        game.start();
        c.setUp();
        // Queued after start and setUp, so that the roll finds its own count draw at the front of
        // the queue.
        for (const int draw : c.draws) game.random().pushInt(draw);
        const auto* chest = ReadChestData::_instance->GetDataByID(c.chest);
        ASSERT_NE(chest, nullptr);
        EXPECT_EQ(chest->GetRewards(c.isAll), c.expected);
    }
}

TEST(ChestRoll, ACardMissingFromItsTableIsSkippedWithALogLine) {
    rewards_game::RewardsGame game;
    // Written before start so that the game loads this table. Number 2|2 fixes the count at two,
    // and once 9999 is dropped 3001 is the only candidate, so both items come from it and no draw
    // needs scripting.
    game.test.writeAsset("Xml/宝箱表.xml", R"(<root>
<row ID="802" Key="0" Type="8" Time="0" Number="2|2" Reward="9999|50;3001|50"/></root>)");
    game.start();
    EXPECT_EQ(ReadChestData::_instance->GetDataByID(802)->GetRewards(false), (std::vector<int>{2, 2}));
    EXPECT_TRUE(game.log.contains("chest 802: reward 9999 is not in its table; skipped"));
}

TEST(ChestRoll, EachDropFilterGivesANewListAndDropsUnknownChests) {
    rewards_game::RewardsGame game;
    game.start();
    const auto& chests = *ReadChestData::_instance;
    // Distinct weights show that a kept entry keeps its own weight and place. Of these, the first
    // filter drops 301 and 311, the second only 301 and the third only 311; 999 goes in all three.
    const IdWeightPairList drops = {{301, 1}, {311, 2}, {101, 3}, {999, 4}};
    const auto notCards = chests.GetRewardChestWithout(drops);
    const auto dropsOrNotCards = chests.GetRewardChestWithout_2(drops);
    const auto notDrops = chests.GetRewardChestWithoutKey_1(drops);
    EXPECT_EQ(notCards, (IdWeightPairList{{101, 3}}));
    EXPECT_EQ(dropsOrNotCards, (IdWeightPairList{{311, 2}, {101, 3}}));
    EXPECT_EQ(notDrops, (IdWeightPairList{{301, 1}, {101, 3}}));
    // A result fed back in is filtered as any list.
    EXPECT_EQ(chests.GetRewardChestWithout(notCards), notCards);
    EXPECT_TRUE(game.log.contains("drop list: chest 999 is not in the chest table"));

    // The weights 2 and 3 share the draws 0 to 4: 0 and 1 pick 311, and 2 is the first that picks
    // 101.
    game.random().pushInt(2);
    EXPECT_EQ(chests.GetRewardChestID(dropsOrNotCards), 101);
    EXPECT_EQ(chests.GetRewardChestID({}), 0);
}

}  // namespace
