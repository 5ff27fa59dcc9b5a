/*
 * Checks how the hub's gold and diamond balances change, and what a change saves and shows. Each
 * test brings a game to the main scene through StartWallet, calls ChangeGold or ChangeDiamond, and
 * compares the balance, the stored preference or the texts on screen. Gold gains pass through the
 * coin buff of 1001 and put up a floating text; losses and diamonds do neither. Both balances stop
 * at the limits of their integer types instead of wrapping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "state/PlayerDataGame.h"

namespace {

using player_data::FloatingTexts;
using player_data::PlayerGame;
using player_data::TextOf;

constexpr int64_t kMaxGold = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinGold = std::numeric_limits<int64_t>::min();
constexpr int32_t kMaxDiamonds = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinDiamonds = std::numeric_limits<int32_t>::min();

// On the main screen, with the coin planet passed when asked.
void StartWallet(PlayerGame& game, bool coinBuff) {
    game.startToMain();
    if (coinBuff) game.conquer({"1001"});
}

// Means something only after the file has been removed, since starting the game may already have
// saved.
bool PreferencesWritten(PlayerGame& game) {
    return std::filesystem::exists(game.test.dataDir() / "preferences.json");
}

TEST(PlayerDataWallet, GoldChangesWithTheCoinBuffAndFloatingText) {
    struct Case {
        int64_t amount;
        bool coinBuff;  // 1001 passed: +50% on gains
        int64_t applied;
        std::optional<std::string> floating;
    };
    // The buff applies to gains only, so -100 stays -100, and half coins are cut: 16'777'217 x 1.5
    // = 25'165'825.5 gives 25'165'825. Floating amounts are cut too, not rounded: 16.777M shows as
    // 16.77M, and 9007.199T keeps just its point as 9007.T.
    const Case cases[] = {
        {0, true, 0, std::nullopt},
        {100, true, 150, "+150"},
        {-100, true, -100, std::nullopt},
        {100, false, 100, "+100"},
        // Gains beyond a float's 24 bits are applied exactly.
        {16'777'217, false, 16'777'217, "+16.77M"},
        {16'777'217, true, 25'165'825, "+25.16M"},
        {(int64_t{1} << 53) + 1, false, (int64_t{1} << 53) + 1, "+9007.T"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.amount << (c.coinBuff ? " with" : " without") << " the coin buff");
        // A new game for every case starts from a balance of 0, so GoldCoin equals the amount
        // applied.
        PlayerGame game;
        StartWallet(game, c.coinBuff);
        // Clears what the start saved; remove() does not mind a file that is absent.
        std::filesystem::remove(game.test.dataDir() / "preferences.json");

        game.hub().ChangeGold(c.amount);

        EXPECT_EQ(game.hub().GoldCoin, c.applied);
        if (c.amount == 0) {
            EXPECT_FALSE(PreferencesWritten(game)) << "nothing saved";
        } else {
            EXPECT_EQ(game.prefs().getString("GoldNumber"), std::to_string(c.applied));
        }
        const auto copies = FloatingTexts(game.scene());
        if (!c.floating) {
            EXPECT_TRUE(copies.empty());
            continue;
        }
        // ASSERT rather than EXPECT, because front() below needs an element.
        ASSERT_EQ(copies.size(), 1u);
        engine::GameObject& copy = *copies.front();
        EXPECT_EQ(copy.getComponent<engine::Text>()->text, *c.floating);
        EXPECT_EQ(copy.transform().localPosition(), glm::vec3(0, 0, 0));
        EXPECT_EQ(copy.transform().localScale(), glm::vec3(1, 1, 1));
        EXPECT_EQ(copy.getComponent<engine::Animator>()->plays(),
                  (std::vector<engine::Animator::PlayRecord>{{0, "ChangeGold", 0}}));
    }
}

TEST(PlayerDataWallet, PercentageGainsCountInTheTablesWholeTenThousandths) {
    struct Case {
        const char* number;  // the coin buff, in ten-thousandths
        int64_t amount;
        int64_t applied;
    };
    // A gain is amount x (10000 + number) / 10000, cut to a whole coin: 100 x 11200 / 10000 = 112.
    // 2^62 x 17000 overflows 64 bits although the final result fits, so a plain 64-bit product
    // would fail that case; kMaxGold x 1.12 does not fit and stops at the limit.
    const Case cases[] = {
        {"1200", 100, 112},
        {"7000", 1000, 1700},
        {"1200", 1, 1},  // 1.12, cut to a whole coin
        {"1200", (int64_t{1} << 53) + 1, 10'088'063'165'309'912},
        {"7000", int64_t{1} << 62, 7'839'866'231'326'559'436},
        {"1200", kMaxGold, kMaxGold},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " with " << c.number);
        PlayerGame game;
        const std::string coinBuff =
            std::string(R"(<row ID="601" Type="1" Function_type="1" Function="33")") +
            R"( Duration="0" Chance="0" Number_type="1" Number=")" + c.number + R"("/>)";
        // Replaces the constructor's tables, so it has to come before the start that reads them.
        testing_support::writePlanetTables(game.test,
                                           testing_support::table({testing_support::planetRow(
                                               {{"ID", "1001"}, {"First", "1"}, {"effect", "601"}})}),
                                           "<root/>", coinBuff);
        StartWallet(game, true);
        game.hub().ChangeGold(c.amount);
        EXPECT_EQ(game.hub().GoldCoin, c.applied);
    }
}

TEST(PlayerDataWallet, AFloatingGoldTextGoesAfterASecond) {
    PlayerGame game;
    StartWallet(game, false);
    game.hub().ChangeGold(100);
    game.run(0.95);
    EXPECT_EQ(FloatingTexts(game.scene()).size(), 1u);
    game.run(0.1);
    EXPECT_TRUE(FloatingTexts(game.scene()).empty());
    // FloatingTexts leaves the template out, so its survival needs a check of its own.
    EXPECT_FALSE(game.scene().ChangeGoldText->isDestroyed()) << "the template stays";
}

TEST(PlayerDataWallet, GoldSaturatesAtTheLimits) {
    PlayerGame game;
    StartWallet(game, true);
    struct Step {
        int64_t amount;
        int64_t gold;
    };
    // Each step starts from the balance the last one left. The buff is on, yet kMinGold is applied
    // as it stands: kMaxGold + kMinGold = -1, then -1 + kMinGold stops at kMinGold.
    const Step steps[] = {
        {kMaxGold, kMaxGold},  // raised by half, still the largest balance
        {1, kMaxGold},        {kMinGold, -1}, {kMinGold, kMinGold}, {-1, kMinGold},
    };
    for (const auto& step : steps) {
        game.hub().ChangeGold(step.amount);
        EXPECT_EQ(game.hub().GoldCoin, step.gold) << "after " << step.amount;
        EXPECT_EQ(game.prefs().getString("GoldNumber"), std::to_string(step.gold));
    }
}

TEST(PlayerDataWallet, DiamondsChangeWithoutBuffOrFloatingText) {
    struct Case {
        int32_t amount;
        int32_t diamonds;
    };
    const Case cases[] = {{0, 0}, {25, 25}, {-5, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        PlayerGame game;
        // The coin buff is on so that a leak into diamonds would show: 25 would become 37.
        StartWallet(game, true);
        std::filesystem::remove(game.test.dataDir() / "preferences.json");

        game.hub().ChangeDiamond(c.amount);

        EXPECT_EQ(game.hub().Diamond, c.diamonds);
        if (c.amount == 0)
            EXPECT_FALSE(PreferencesWritten(game)) << "nothing saved";
        else
            EXPECT_EQ(game.prefs().getString("DiamondNumber"), std::to_string(c.diamonds));
        EXPECT_EQ(TextOf(game.scene().DiamondText), std::to_string(c.diamonds));
        EXPECT_TRUE(FloatingTexts(game.scene()).empty());
    }
}

TEST(PlayerDataWallet, DiamondsSaturateAtTheLimits) {
    PlayerGame game;
    StartWallet(game, false);
    // The first pair is spelled out to give the list its element type, which bare braces alone
    // could not. As with gold, each step builds on the balance before it.
    for (const auto& [amount, diamonds] : {std::pair{kMaxDiamonds, kMaxDiamonds},
                                           {1, kMaxDiamonds},
                                           {kMinDiamonds, -1},
                                           {kMinDiamonds, kMinDiamonds},
                                           {-1, kMinDiamonds}}) {
        game.hub().ChangeDiamond(amount);
        EXPECT_EQ(game.hub().Diamond, diamonds) << "after " << amount;
        EXPECT_EQ(game.prefs().getString("DiamondNumber"), std::to_string(diamonds));
    }
}

TEST(PlayerDataWallet, TheReadoutsShowTheShortForm) {
    PlayerGame game;
    // Without the coin buff 1'500 stays 1'500; with it the balance would be 2'250.
    StartWallet(game, false);
    EXPECT_EQ(TextOf(game.scene().CoinText), "0");
    EXPECT_EQ(TextOf(game.scene().DiamondText), "0");

    game.hub().ChangeGold(1'500);
    game.hub().ChangeDiamond(2'000'000);
    EXPECT_EQ(TextOf(game.scene().CoinText), "1.5K");
    EXPECT_EQ(TextOf(game.scene().DiamondText), "2M");

    // 1'500 - 1'000 = 500 falls below a thousand, where the number is shown without a suffix.
    game.hub().ChangeGold(-1'000);
    EXPECT_EQ(TextOf(game.scene().CoinText), "500");
}

}  // namespace
