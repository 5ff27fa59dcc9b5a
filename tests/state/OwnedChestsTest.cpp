// Owned chests: made from table rows, queued with their opening times across restarts and a moved clock,
// saved, and opened with their grants.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/ReadChestManage.h"
#include "state/ReadSkillManage.h"
#include "state/RewardsGame.h"
#include "state/UnlockDFManager.h"

namespace {

using rewards_game::RewardsGame;

ReadChestManage& Chests() {
    return *ReadChestManage::_instance;
}

TEST(OwnedChests, BattleDropsWaitLongerEachTimeOfTheDayAndAgainAfterTheReset) {
    RewardsGame game;
    game.start();
    std::vector<double> waits;
    for (int i = 0; i < 7; ++i) waits.push_back(Chests().AddCommonChest(311)->RemainingTime());
    EXPECT_EQ(waits, (std::vector<double>{300, 600, 900, 1200, 1500, 1800, 1800}));
    // Other card chests wait their row's time.
    EXPECT_EQ(Chests().AddCommonChest(301)->RemainingTime(), 600);
    EXPECT_EQ(game.engine().prefs().getInt("CommonChestData"), 7);

    game.engine().prefs().setInt("CommonChestData", 0);  // the hub's new-day reset
    EXPECT_EQ(Chests().AddCommonChest(311)->RemainingTime(), 300);

    // A stored count at its top stays there: the wait neither wraps nor shrinks.
    game.engine().prefs().setInt("CommonChestData", std::numeric_limits<int>::max());
    EXPECT_EQ(Chests().AddCommonChest(311)->RemainingTime(), 1800);
    EXPECT_EQ(game.engine().prefs().getInt("CommonChestData"), std::numeric_limits<int>::max());
}

TEST(OwnedChests, AnEmptyRollQueuesNothingAndCountsNoDrop) {
    RewardsGame game;
    game.start();
    Chests().AddCommonChest(311);
    // Both airships of the chest at their last level: nothing left to roll.
    UnlockDFManager::_instance->AddDFFragment("15051", 1);
    UnlockDFManager::_instance->AddDFFragment("15001", 1);
    UnlockDFManager::_instance->UpDFLevel("15001");
    game.log.clear();
    EXPECT_EQ(Chests().AddCommonChest(311), nullptr);
    EXPECT_EQ(Chests().GetALlChestData().size(), 1u);
    EXPECT_EQ(game.engine().prefs().getInt("CommonChestData"), 1);
    EXPECT_TRUE(game.log.after("SAVE DATA:").empty());
}

TEST(OwnedChests, TimersRunOnAcrossARestartAndFollowTheClock) {
    RewardsGame game;
    game.start();
    const ChestData card = *Chests().AddCommonChest(301);
    const ChestData gold = *Chests().AddCommonChest(101);
    EXPECT_FALSE(card.IsOverdue());
    EXPECT_EQ(card.reward_list.size(), 2u);
    // A gold chest has no opening time and no cards; it is always open.
    EXPECT_EQ(gold.target_time, "");
    EXPECT_TRUE(gold.reward_list.empty());
    EXPECT_TRUE(gold.IsOverdue());
    EXPECT_EQ(gold.RemainingTime(), 0);

    game.restartAfter(200);
    ASSERT_EQ(Chests().GetALlChestData().size(), 2u);
    const ChestData& restored = Chests().GetALlChestData()[0];
    EXPECT_EQ(restored.OnceID, card.OnceID);
    EXPECT_EQ(restored.reward_list, card.reward_list);
    EXPECT_NEAR(restored.RemainingTime(), 400, 0.1);
    EXPECT_EQ(Chests().GetALlChestData()[1].target_time, "");

    game.test.clock().advance(399);
    EXPECT_FALSE(Chests().GetChestData(card.OnceID)->IsOverdue());
    game.test.clock().setLocal(game.test.clock().localNow().addSeconds(2));  // the clock moved on
    EXPECT_TRUE(Chests().GetChestData(card.OnceID)->IsOverdue());
    EXPECT_EQ(Chests().GetChestData(card.OnceID)->RemainingTime(), 0);
}

TEST(OwnedChests, ChestsMadeInOneMillisecondHaveIdsOfTheirOwn) {
    RewardsGame game;
    game.start();
    const int64_t first = Chests().AddCommonChest(101)->OnceID;
    const int64_t second = Chests().AddCommonChest(101)->OnceID;
    EXPECT_NE(first, second);
    Chests().DeleteChest(first);
    ASSERT_EQ(Chests().GetALlChestData().size(), 1u);
    EXPECT_EQ(Chests().GetALlChestData()[0].OnceID, second);
    // After a restart at the same moment a new chest still gets a new id.
    game.restartAfter(0);
    EXPECT_NE(Chests().AddCommonChest(101)->OnceID, second);
}

TEST(OwnedChests, UnknownIdsAddNothingAndNewChestsAreReported) {
    RewardsGame game;
    game.start();
    Chests().AddBoxAct(0);
    EXPECT_EQ(Chests().AddCommonChest(4242), nullptr);
    EXPECT_TRUE(game.log.contains("chest 4242 is not in the chest table"));
    Chests().AddBoxAct(201);
    Chests().AddHandbookChest(2, 1003);
    ASSERT_EQ(Chests().GetALlChestData().size(), 2u);
    EXPECT_EQ(Chests().GetALlChestData()[0].reward_number, 7);  // "Number" 7 is 7 to 7
    EXPECT_EQ(game.Labels("BoxAppear").size(), 2u);
    EXPECT_EQ(game.Labels("BoxAnyAppear"),
              (std::vector<nlohmann::json>{nlohmann::json{{"BoxAnyAppear", "Diamond"}},
                                           nlohmann::json{{"BoxAnyAppear", "Illustrated"}}}));
    EXPECT_TRUE(game.Saved(ReadChestManage::kSaveFile)->find("\"reward_id\":1003") != std::string::npos);
}

TEST(OwnedChests, OpeningPaysByChestType) {
    struct Case {
        const char* name;
        int chest;
        float multiplier;
        int64_t gold;
        int diamonds;
    };
    const std::vector<Case> cases = {
        {"gold, halves to even down", 101, 0.5f, 2, 0},
        {"gold, halves to even up", 101, 1.5f, 8, 0},
        {"diamonds", 201, 0.5f, 0, 4},
        {"skill cards pay nothing here", 801, 1, 0, 0},
        {"counselor cards pay nothing here", 901, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardsGame game;
        game.start();
        LoadPassedPlanetRecord::_instance->UpdatePassedPlanet("1001");  // a counselor to roll
        Chests().AddCommonChest(c.chest)->ReceiveAwards(c.multiplier);
        EXPECT_EQ(PlayerDataManager::_instance->GoldCoin, c.gold);
        EXPECT_EQ(PlayerDataManager::_instance->Diamond, c.diamonds);
        EXPECT_TRUE(UnlockDFManager::_instance->GetAllUnlockDFData().empty());
    }
}

TEST(OwnedChests, AirshipCardsAndTheUpgradeChestRaiseTheAirships) {
    RewardsGame game;
    game.start();
    game.random().pushInt(0);  // two cards: 15001 twice
    Chests().AddCommonChest(301)->ReceiveAwards(1);
    const auto* airship = UnlockDFManager::_instance->GetData("15001");
    ASSERT_NE(airship, nullptr);
    EXPECT_EQ(airship->Level, 1);
    EXPECT_EQ(airship->Piece, 1);

    // The upgrade chest holds an equipment row (15002: kind 15001 at level 2); opening it raises the kind.
    const ChestData upgrade = *Chests().AddLevelChest(701);
    EXPECT_EQ(upgrade.reward_id, 15002);
    EXPECT_EQ(upgrade.RemainingTime(), 1800);
    Chests().ReceiveAwards(upgrade.OnceID);
    EXPECT_EQ(UnlockDFManager::_instance->GetData("15001")->Level, 2);
    EXPECT_EQ(Chests().GetChestData(upgrade.OnceID), nullptr);
    game.restartAfter(0);
    EXPECT_EQ(Chests().GetALlChestData().size(), 1u);  // the card chest, not removed by its own grant
}

TEST(OwnedChests, TheTutorialGiftPaysItsPairsByKind) {
    RewardsGame game;
    game.start();
    Chests().GetGuideCharge();
    EXPECT_EQ(PlayerDataManager::_instance->GoldCoin, 300);
    EXPECT_EQ(PlayerDataManager::_instance->Diamond, 20);
    EXPECT_EQ(ReadSkillManage::_instance->GetSkillData(DataStruct::LASER)->_level, 1);
    // Kind 4 raises an owned airship only; kind 9 is no kind.
    EXPECT_EQ(UnlockDFManager::_instance->GetData("15051"), nullptr);
}

}  // namespace
