#include "ui/UIManagerData.h"

#include <cmath>
#include <glm/glm.hpp>
#include <optional>

#include "battle/StageManager.h"
#include "data/NumberText.h"
#include "data/PlanentDataMaganer.h"
#include "data/ReadTextConfig.h"
#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "rewards/BoxPlaneList.h"
#include "state/LoadPassedPlanetRecord.h"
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

void UIManagerData::LowerNumber(int64_t loseNumber, int type) {
    UIScene* scene = UIScene::_instence;
    engine::GameObject* original = scene ? scene->LowerNumberText.get() : nullptr;
    engine::GameObject* parent = scene ? scene->LowerNumberParent.get() : nullptr;
    if (!original || !parent) return;
    std::string text = "-" + UnitConversion(static_cast<float>(loseNumber));
    std::optional<glm::vec4> color;
    switch (type) {
        case 1:
            color = glm::vec4(1.0f);
            break;
        case 2:
            color = glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
            break;
        case 3:
            color = glm::vec4(219.0f / 255.0f, 39.0f / 255.0f, 210.0f / 255.0f, 1.0f);
            break;
        case 4:
            text =
                ReadTextConfig::_instance ? ReadTextConfig::_instance->GetText("PlanetInfo", "miss") : "miss";
            color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
            break;
        default:
            break;
    }
    engine::GameObject& copy = engine().instantiate(*original, parent);
    copy.setActive(true);
    copy.transform().localPosition = {5.0f, 4.2f, 0.0f};
    copy.transform().localScale = {1, 1, 1};
    copy.destroy(1.0);
    if (auto* label = copy.getComponent<engine::Text>()) {
        label->text = text;
        if (color) label->color = *color;
    }
    auto* animator = copy.getComponent<engine::Animator>();
    if (animator && color) animator->Play("PeopleNumber", 0, 0);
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

void UIManagerData::OpenSuccessWin(bool) {
    MainWindow_UI* window = MainWindow_UI::_MainWindow_UI;
    if (window->is_Settlement) return;
    window->is_Settlement = true;
    PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    const int conquered = planets.used_planet_data->ID;
    LoadPassedPlanetRecord::_instance->UpdatePassedPlanet(std::to_string(conquered));
    if (engine::GameObject* panel = UIScene::_instence->SuccessPanel.get()) panel->setActive(true);
    planets.SetLastPlanetData(conquered);
    planets.ClearUsedPlanetData();
    // The first planets follow one another; later ones are chosen when the panel closes.
    constexpr int kFirstChosenPlanet = 1004;
    if (planets.last_planet_id < kFirstChosenPlanet) {
        planets.SetUsedPlanetData(planets.last_planet_id + 1);
        StageManager::_instance->SetStage(Stage_Type::Distance);
    }
}

void UIManagerData::ShowBottom() {
    if (isShowBottom) return;
    auto* window = MainWindow_UI::_MainWindow_UI;
    if (auto* canvas = window ? engine::componentOf<engine::Animator>(window->Canvas_An) : nullptr)
        canvas->Play("EnterMainLevelBottom", 0, 0);
    // The entering animation shows the bar.
    if (engine::GameObject* bottom = UIScene::_instence->bottomGO.get()) bottom->setActive(true);
    isShowBottom = true;
}
