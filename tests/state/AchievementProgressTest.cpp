// Achievements: the chains of the table, progress measured from the collections, the toast that hears of
// each reached achievement once, claims, and the login-reward table.
#include <gtest/gtest.h>

#include <vector>

#include "data/ReadAchievementData.h"
#include "rewards/AchievementWindow.h"
#include "state/LoadLogInRewardData.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/ReadAchievementManage.h"
#include "state/ReadSkillManage.h"
#include "state/RewardsGame.h"
#include "state/UnlockDFManager.h"

namespace {

using rewards_game::RewardsGame;

// Looks the instance up at each call, so tests never hold one across a restart.
ReadAchievementManage& Achievements() {
    return *ReadAchievementManage::_instance;
}

// Keeps the order of the rows, which the tests compare as well. The rows must not be null.
std::vector<int> Ids(const std::vector<const AchievementDataStruct*>& rows) {
    std::vector<int> ids;
    for (const auto* row : rows) ids.push_back(row->ID);
    return ids;
}

// Updating the record is enough to have the achievements checked: the tests find the toast's list
// filled right after this call, without asking for a check.
void Conquer(const char* planet) {
    LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(planet);
}

// The main screen's toast, made as the main scene would.
AchievementWindow& MakeToast(RewardsGame& game) {
    // A toast belongs to one run of the game, so the restart test makes a second one after
    // restarting.
    return game.engine().createObject("AchievementWindow").addComponent<AchievementWindow>();
}

TEST(AchievementTable, ChainsRunByIdWithinEachType) {
    RewardsGame game;
    game.start();
    const auto& table = *ReadAchievementData::_instance;
    EXPECT_EQ(Ids(table.GetTypeData(4)), (std::vector<int>{401, 403, 405}));
    EXPECT_EQ(table.GetFirstTypeData(4)->ID, 401);
    EXPECT_EQ(table.GetFirstTypeData(9), nullptr);
    // The next ID is the next row of the same type, not the number plus one: 403 leads to 405. The
    // end of a chain and an unknown ID both give -1.
    EXPECT_EQ(table.GetNextID(403), 405);
    EXPECT_EQ(table.GetNextID(405), -1);
    EXPECT_EQ(table.GetNextID(999), -1);
    EXPECT_EQ(table.GetIdType(999), -1);
    // The types are not in numeric order. The current achievements below follow the same order,
    // 401, 101, 201.
    EXPECT_EQ(table.GetAllType(), (std::vector<int>{4, 1, 2}));
    const auto* row = table.GetData(403);
    EXPECT_EQ(row->Name_tw, "b");
    EXPECT_EQ(row->Info_en, "z");
    EXPECT_EQ(row->RewardType, 2);
    EXPECT_EQ(row->Reward, 301);
}

// Walks the chain of type 4 to its end. CheckState gives 1 for a reached achievement and 2 once it
// is claimed, and a claim brings the next row of the chain forward.
TEST(AchievementProgress, ReachedOnceAnnouncedOnceClaimedThenTheChainMovesOn) {
    RewardsGame game;
    game.start();
    auto& toast = MakeToast(game);
    EXPECT_EQ(Ids(Achievements().GetCurrentAchievementList()), (std::vector<int>{401, 101, 201}));
    EXPECT_FALSE(Achievements().HaveAchievementCanGet());

    Conquer("1001");
    EXPECT_EQ(toast.ShowList, (std::vector<int>{401}));
    EXPECT_TRUE(Achievements().HaveAchievementCanGet());
    EXPECT_EQ(Achievements().CheckState(401), 1);
    // Emptied so that a repeated announcement would show up in the list.
    toast.ShowList.clear();
    Achievements().CheckAchievementComplete();
    EXPECT_TRUE(toast.ShowList.empty()) << "announced once";

    // Not reached, or not in the table: no claim.
    EXPECT_FALSE(Achievements().Complete(403));
    EXPECT_FALSE(Achievements().Complete(999));
    EXPECT_TRUE(Achievements().completeList.empty());
    EXPECT_TRUE(Achievements().Complete(401));
    // The second claim is refused, so the list of claims and the logged events each hold 401 once.
    EXPECT_FALSE(Achievements().Complete(401));
    EXPECT_EQ(Achievements().completeList, (std::vector<int>{401}));
    EXPECT_EQ(game.Labels("CompleteAchievement"),
              (std::vector<nlohmann::json>{nlohmann::json{{"CompleteAchievement", "401"}}}));
    EXPECT_EQ(Achievements().CheckState(401), 2);
    // 403 takes the place of 401 at the front. It is not reached with one planet conquered, so
    // nothing can be claimed.
    EXPECT_EQ(Ids(Achievements().GetCurrentAchievementList()), (std::vector<int>{403, 101, 201}));
    EXPECT_FALSE(Achievements().HaveAchievementCanGet());

    Conquer("1002");
    EXPECT_EQ(toast.ShowList, (std::vector<int>{403}));
    EXPECT_TRUE(Achievements().Complete(403));
    Conquer("1003");
    EXPECT_TRUE(Achievements().Complete(405));
    EXPECT_EQ(Ids(Achievements().GetCurrentAchievementList()), (std::vector<int>{101, 201}))
        << "a finished chain has no current achievement";
    EXPECT_EQ(Ids(Achievements().GetCompleteAchievementList()), (std::vector<int>{401, 403, 405}));
}

// The current achievements are worked out again only when something they come from changed: the claims
// (however they were set) and the table's rows (read again).
TEST(AchievementProgress, CurrentAchievementsFollowTheClaimsAndTheTableReadAgain) {
    RewardsGame game;
    game.start();
    EXPECT_EQ(Ids(Achievements().GetCurrentAchievementList()), (std::vector<int>{401, 101, 201}));
    // Set directly, without Complete, so the current list has to notice the changed claims by
    // itself: with 401 and 403 claimed, the chain stands at 405.
    Achievements().completeList = {401, 403};
    EXPECT_EQ(Ids(Achievements().GetCurrentAchievementList()), (std::vector<int>{405, 101, 201}));
    game.test.writeAsset("Xml/成就表.xml", R"(<root>
<row id="301" name="a|b|c" icon="i" info="x|y|z" type="3" count="0" reward="1,100"/>
</root>)");
    ReadAchievementData::_instance->ReadAchievementDataFile();  // adds its rows to those read before
    EXPECT_EQ(Ids(Achievements().GetCurrentAchievementList()), (std::vector<int>{405, 101, 201, 301}));
    // Its count is 0, so it is reached with no progress at all.
    EXPECT_TRUE(Achievements().HaveAchievementCanGet()) << "301 needs nothing";
}

TEST(AchievementProgress, CollectionsMoveTheirChains) {
    RewardsGame game;
    game.start();
    auto& toast = MakeToast(game);
    EXPECT_EQ(Achievements().GetCurrentNum(101), 0);
    UnlockDFManager::_instance->AddDFFragment("15051", 1);  // an airship unlocked
    EXPECT_EQ(Achievements().GetCurrentNum(101), 1);
    // One owned skill leaves 201 unreached; the second one below reaches it.
    ReadSkillManage::_instance->UpSkillLevel(DataStruct::LASER);
    EXPECT_EQ(Achievements().CheckState(201), 0);
    ReadSkillManage::_instance->UpSkillLevel(DataStruct::NUCLEAR_BOMB);  // two skills owned
    // Both were announced by the changes themselves, in the order in which they were reached.
    EXPECT_EQ(toast.ShowList, (std::vector<int>{101, 201}));
}

TEST(AchievementProgress, WithoutTheToastAReachedAchievementWaitsToBeAnnounced) {
    RewardsGame game;
    game.start();
    Conquer("1001");
    EXPECT_EQ(Achievements().CheckState(401), 1);
    // currentList tells whether an achievement has been announced. It stays false while no toast
    // exists, although 401 is already reached, so the announcement is not lost.
    EXPECT_FALSE(Achievements().currentList[401]);
    auto& toast = MakeToast(game);
    Achievements().CheckAchievementComplete();
    EXPECT_EQ(toast.ShowList, (std::vector<int>{401}));
}

TEST(AchievementProgress, ClaimsAndAnnouncementsSurviveARestart) {
    RewardsGame game;
    game.start();
    MakeToast(game);
    Conquer("1001");
    Conquer("1002");
    Achievements().Complete(401);
    // At this point 401 is claimed, while 403 is announced but not claimed. The restart has to
    // keep these two states apart.
    Achievements().CheckAchievementComplete();  // 403 reached and announced

    game.restartAfter(60);
    auto& toast = MakeToast(game);
    EXPECT_EQ(Achievements().completeList, (std::vector<int>{401}));
    // The restored mark is what keeps the new toast silent in the check below, while 403 can still
    // be claimed.
    EXPECT_TRUE(Achievements().currentList.at(403));
    Achievements().CheckAchievementComplete();
    EXPECT_TRUE(toast.ShowList.empty());
    EXPECT_EQ(Achievements().CheckState(403), 1);
}

TEST(LogInRewards, DaysOfTheTableAndNoneOtherwise) {
    RewardsGame game;
    game.start();
    const auto& table = *LoadLogInRewardData::_instance;
    const auto* seventh = table.SelectLogInRewardDataByID(7);
    // Stops the test here if the row is missing, since the next lines read through the pointer.
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->Type, (std::vector<int>{2, 3}));
    EXPECT_EQ(seventh->Num, (std::vector<int>{100, 301}));
    // A day without a row gives null and logs an error that ends with the ID asked for.
    EXPECT_EQ(table.SelectLogInRewardDataByID(3), nullptr);
    EXPECT_TRUE(game.log.contains("查询的七日奖励字典中。不含有该ID——ErroID：3"));
}

}  // namespace
