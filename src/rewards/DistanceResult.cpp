/*
 * Works out the gold and the grade of an approach, opens the summary window and pays when it
 * closes. ShowLayer keeps its figures in the members, and CloseLayer takes totalReward from there,
 * so no gold moves before the window is closed. Each further ShowLayer overwrites the figures.
 */
#include "rewards/DistanceResult.h"

#include <algorithm>
#include <cmath>

#include "battle/PlanetView.h"
#include "data/PlanentDataMaganer.h"
#include "engine/animation/Animator.h"
#include "engine/widgets/Button.h"
#include "state/PlayerDataManager.h"
#include "ui/MainWindow_UI.h"

DistanceResult* DistanceResult::_instance = nullptr;

namespace {

constexpr int kCanvasLayer = 13;

void PlayOnCanvas(const char* state) {
    const MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (auto* canvas = window ? engine::componentOf<engine::Animator>(window->Canvas_An) : nullptr)
        canvas->Play(state, kCanvasLayer, 0);
}

// `count` of the approach's ships as a share of half the profit; 0 when no ship came.
double HalfProfitShare(int count, int totalPlanetNum, double profit) {
    return totalPlanetNum > 0 ? profit * 0.5 * count / totalPlanetNum : 0.0;
}

}  // namespace

DistanceResult::~DistanceResult() {
    if (_instance == this) _instance = nullptr;
}

void DistanceResult::created() {
    _instance = this;
}

void DistanceResult::started() {
    if (auto* close = engine::componentOf<engine::Button>(CloseBtn)) close->onClick([this] { CloseLayer(); });
}

void DistanceResult::ShowLayer(int killNum, int injureNum, int totalPlanetNum) {
    PlayOnCanvas("ShowDistanceResult");
    if (engine::GameObject* panel = Panel.get()) panel->setActive(true);
    isShowing = true;

    const PlanentDataMaganer* planets = PlanentDataMaganer::_instance;
    const double profit = planets ? static_cast<double>(planets->used_planet_data->Profit) : 0.0;
    // Half the profit counts in full, the other half by the share shot down. With a profit of
    // 1000, 20 ships, 15 shot down and 4 hits, the reward is 375 + 500 = 875, the loss 100 and the
    // total 775.
    killReward =
        static_cast<int64_t>(std::floor(HalfProfitShare(killNum, totalPlanetNum, profit) + profit * 0.5));
    injureLoss = static_cast<int64_t>(std::floor(HalfProfitShare(injureNum, totalPlanetNum, profit)));
    // Hits can outnumber the ships: the summary never takes gold.
    totalReward = std::max<int64_t>(0, killReward - injureLoss);
    const double share = totalPlanetNum > 0 ? static_cast<double>(killNum) / totalPlanetNum : 0.0;
    // Each bound belongs to the higher grade: 15 of 20 is 0.75 and gives 2, while 0.9 already
    // gives 3.
    grade = share < 0.4 ? 0 : share < 0.7 ? 1 : share < 0.9 ? 2 : 3;
}

void DistanceResult::CloseLayer() {
    if (!isShowing) return;
    // Cleared before paying, so that a second press stops at the check above.
    isShowing = false;
    PlayOnCanvas("CloseDistanceResult");
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
    if (PlayerDataManager* player = PlayerDataManager::_instance) {
        player->CheckEquipOpen();
        player->ChangeGold(totalReward);
    }
    if (PlanetView::_Instance) PlanetView::_Instance->ChangeState();
}
