#include "ui/UIManagerData.h"

#include <cmath>

#include "data/NumberText.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "rewards/BoxPlaneList.h"
#include "state/PlayerDataManager.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIScene.h"

UIManagerData* UIManagerData::Instence = nullptr;

namespace {

struct Band {
    float divisor;
    const char* suffix;
};

// The divisor and suffix of an amount above the plain range; 1e12 is taken as the float it rounds to.
Band BandOf(float n) {
    if (n < 1'000'000.0f) return {1000.0f, "K"};
    if (n < 1'000'000'000.0f) return {1'000'000.0f, "M"};
    if (n < 999'999'995'904.0f) return {1'000'000'000.0f, "B"};
    return {999'999'995'904.0f, "T"};
}

std::string CutToFive(std::string text) {
    return text.size() > 5 ? text.substr(0, 5) : text;
}

}  // namespace

std::string UIManagerData::UnitConversion(float number) {
    if (number <= 1000.0f) return GeneralNumberText(number);
    const Band band = BandOf(number);
    return CutToFive(GeneralNumberText(number / band.divisor)) + band.suffix;
}

std::string UIManagerData::UnitConversion2(float n) {
    if (n <= 10000.0f) return GeneralNumberText(n);
    const Band band = BandOf(n);
    return CutToFive(GeneralNumberText(static_cast<double>(std::floor(n / band.divisor)))) + band.suffix;
}

UIManagerData::~UIManagerData() {
    if (Instence == this) Instence = nullptr;
}

void UIManagerData::created() {
    Instence = this;
}

void UIManagerData::started() {
    CoinDisplay();
    DiamondDisplay();
    ShowOfflineGold();
}

void UIManagerData::CoinDisplay() {
    auto* text = engine::componentOf<engine::Text>(UIScene::_instence->CoinText);
    if (text) text->text = UnitConversion(static_cast<float>(PlayerDataManager::_instance->GoldCoin));
}

void UIManagerData::DiamondDisplay() {
    auto* text = engine::componentOf<engine::Text>(UIScene::_instence->DiamondText);
    if (text) text->text = UnitConversion(static_cast<float>(PlayerDataManager::_instance->Diamond));
}

void UIManagerData::ShowOfflineGold() {
    const int64_t gold = PlayerDataManager::_instance->GetOfflineGold();
    if (gold > 0) OfflineRevenue(gold);
    PlayerDataManager::_instance->StarOfflineTime();
}

void UIManagerData::OfflineRevenue(int64_t amount) {
    engine::GameObject* plane = UIScene::_instence->OfflinePlane.get();
    if (!plane) return;
    plane->setActive(true);
    if (auto* popup = plane->getComponent<BoxPlaneList>()) popup->InitOfflineRevenue(amount);
    auto* window = MainWindow_UI::_MainWindow_UI;
    if (engine::GameObject* mask = window->Box_Mask.get()) mask->setActive(true);
    window->is_OpenOtherWindow = true;
    if (auto* canvas = engine::componentOf<engine::Animator>(window->Canvas_An))
        canvas->Play("OpenWindow", 1, 0);
}

void UIManagerData::applicationPaused(bool paused) {
    if (paused) {
        engine::Log::error("离开程序进入到后台状态");
        invoke("ShowOfflineGold", 2.0, [this] { ShowOfflineGold(); });
    } else {
        engine::Log::error("进入程序状态更改为前台");
        PlayerDataManager::_instance->StopOfflineTime();
    }
}
