/*
 * Keeps itemList and the on-screen list in step and runs the coin animation of a claim. ShowLayer
 * rebuilds the entries, AddElement and DeleteElement change them one at a time, and the bind
 * callback set in created hands each row its index. The static _instance is set in created and
 * cleared by the destructor, so callers test it for null first.
 */
#include "rewards/AchievementLayer.h"

#include "engine/animation/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ListView.h"
#include "rewards/AchievementItem.h"
#include "state/HandBookManager.h"
#include "state/ReadAchievementManage.h"
#include "ui/MusicManager.h"
#include "ui/Widgets.h"

AchievementLayer* AchievementLayer::_instance = nullptr;

namespace {

// Seconds until the coins are hidden; a value below the length of the GoldStart2 state would cut
// the flight short.
constexpr double kCoinFlight = 1.0;

}  // namespace

AchievementLayer::~AchievementLayer() {
    if (_instance == this) _instance = nullptr;
}

void AchievementLayer::created() {
    _instance = this;
    if (auto* list = engine::componentOf<engine::ListView>(listView))
        list->onBind([](engine::GameObject& row, int index) {
            if (auto* item = row.getComponent<AchievementItem>()) item->ScrollCellIndex(index);
        });
}

void AchievementLayer::ShowLayer() {
    itemList.clear();
    if (const auto* achievements = ReadAchievementManage::_instance) {
        itemList = achievements->GetCurrentAchievementList();
        // Claimed entries follow the current ones: with 4 current and 2 claimed, indices 0 to 3
        // are current and 4 to 5 claimed.
        const auto claimed = achievements->GetCompleteAchievementList();
        itemList.insert(itemList.end(), claimed.begin(), claimed.end());
    }
    if (auto* list = engine::componentOf<engine::ListView>(listView)) {
        list->setTotalCount(static_cast<int>(itemList.size()));
        list->refreshFrom(0);
    }
}

void AchievementLayer::PlayGetReceiveAnm(int type) {
    engine::GameObject* coins = anmParent.get();
    if (!coins) return;
    coins->setActive(true);
    // The parent's own image, if it has one, keeps its sprite.
    for (auto* image : coins->getComponentsInChildren<engine::Image>(true))
        if (&image->gameObject() != coins) image->sprite = type == 1 ? sp_demond : sp_gold;
    coins->transform().setLocalPosition(glm::vec3(1.0f));
    PlayState(animator, "GoldStart2", 1);
    invoke("HideAnmParent", kCoinFlight, [this] { HideAnmParent(); });
}

void AchievementLayer::HideAnmParent() {
    SetShown(anmParent, false);
}

void AchievementLayer::AddElement(const AchievementDataStruct* data) {
    itemList.push_back(data);
    if (auto* list = engine::componentOf<engine::ListView>(listView))
        list->setTotalCount(list->totalCount() + 1);
}

void AchievementLayer::DeleteElement(int index) {
    if (index < 0 || index >= static_cast<int>(itemList.size())) return;
    itemList.erase(itemList.begin() + index);
    if (auto* list = engine::componentOf<engine::ListView>(listView)) {
        list->setTotalCount(list->totalCount() - 1);
        // Entries after the erased one move down by one index, so rows from here on must be bound
        // again; earlier rows stay valid.
        list->refreshFrom(index);
    }
}

void AchievementLayer::OnClose() {
    MusicManager::PlaySound("音乐音效/音效/按钮-2");
    if (HandBookManager::_instance) HandBookManager::_instance->CloseAchievementLayer();
}

void AchievementLayer::SetScrolling(bool on) {
    if (auto* list = engine::componentOf<engine::ListView>(listView)) list->vertical = on;
}
