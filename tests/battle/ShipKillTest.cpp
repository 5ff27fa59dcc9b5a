/*
 * Destroys enemy ships in a running game, first in the approach stage and then after it, and
 * compares the counters of the player's ship, the combo and the gold. The fixture supplies the
 * game, the assets and ships with a known health, and the test moves the planet from one stage to
 * the next between the kills.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "battle/BattleGame.h"
#include "battle/ComboManager.h"
#include "battle/PlanetShip.h"
#include "state/DPSManager.h"
#include "state/PlayerDataManager.h"

namespace {

using battle_game::BattleGame;

// Enemy ships shot down in the real scene: during the approach they count toward the combo, later they pay.
class ShipKills : public ::testing::Test {
protected:
    ShipKills() {
        for (const char* folder : {"Prefab", "TreasureBox_UI"})
            std::filesystem::copy(testing_support::shippedAssets() / folder, game.test.assetsDir() / folder,
                                  std::filesystem::copy_options::recursive);
    }
    // Health is set after InitAirship so that it is 10 whatever the initialisation left there,
    // which makes the single hit of 10 in shootDown enough.
    PlanetShip& ship() {
        AirShipDataStruct row;
        row.ID = 1001;
        row.Key = "1001";
        row.Type = 2;
        row.HP = 10;
        row.Profit = 50;
        engine::GameObject* object = game.engine().instantiate("Prefab/AirShip/1001", glm::vec3(0, 0, 30));
        auto& enemy = object->addComponent<PlanetShip>();
        enemy.InitAirship(row, &game.planet().gameObject());
        enemy.HealthMax = enemy.Health = 10;
        return enemy;
    }
    // The frame after the hit lets the kill take effect before the caller reads the counters.
    void shootDown(PlanetShip& enemy) {
        enemy.TakeDamage(10, 0, nullptr, glm::vec3(0.0f), {});
        game.frame();
    }

    BattleGame game;
};

TEST_F(ShipKills, KillsInTheApproachRaiseTheComboAndKillsInTheFightPay) {
    game.startOn(1002);  // a 30 s approach
    ASSERT_EQ(game.display().state, Stage_Type::Distance);
    const int64_t gold = PlayerDataManager::_instance->GoldCoin;
    shootDown(ship());
    shootDown(ship());
    EXPECT_EQ(game.ship().DestroyPlanes, 2);
    EXPECT_EQ(DPSManager::_instance->doubleHit, 2);
    EXPECT_EQ(ComboManager::_intance->combo, 2);
    EXPECT_TRUE(ComboManager::_intance->isShow);
    EXPECT_EQ(PlayerDataManager::_instance->GoldCoin, gold) << "the approach pays in its flight summary";

    game.planet().ChangeState();  // the approach ends: the hull stage of a planet without shields
    game.frame();
    ASSERT_NE(game.display().state, Stage_Type::Distance);
    shootDown(ship());
    // The count stays at the two kills of the approach, while the third shows up as gold.
    EXPECT_EQ(game.ship().DestroyPlanes, 2);
    EXPECT_GT(PlayerDataManager::_instance->GoldCoin, gold);
}

}  // namespace
