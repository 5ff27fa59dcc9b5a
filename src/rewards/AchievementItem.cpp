/*
 * Drives one row of the achievement list: it shows progress, pays the reward and moves the row on.
 * ScrollCellIndex binds the row to an entry of AchievementLayer's itemList, and RefrshShow draws
 * it from the state kept by ReadAchievementManage. A claim has two halves: GetReward records and
 * pays at once and starts an animation, and the end of that animation calls NextAchievement or
 * CompleteAchievement to change the list. Scrolling is locked between the halves, so the row keeps
 * its place until the list is updated.
 */
#include "rewards/AchievementItem.h"

#include "data/ReadChestData.h"
#include "data/ReadTextConfig.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "rewards/AchievementLayer.h"
#include "rewards/OpenBox.h"
#include "state/CardFragments.h"
#include "state/HandBookManager.h"
#include "state/PlayerDataManager.h"
#include "state/ReadAchievementManage.h"
#include "ui/FormatText.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

namespace {

// Values of data.RewardType. For gold and diamonds data.Reward is an amount; for a chest it is the
// id of an entry in the chest table.
constexpr int kRewardGold = 1;
constexpr int kRewardChest = 2;
constexpr int kRewardDiamonds = 3;

// Entry `index` of a list, or nothing when the list is shorter.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

engine::Image* ImageOf(const engine::ObjectHandle& handle) {
    return engine::componentOf<engine::Image>(handle);
}

// Sets a sprite from a list entry, when there is one.
void SetListSprite(const engine::ObjectHandle& handle, const std::string* sprite) {
    if (sprite) SetSprite(handle, *sprite);
}

}  // namespace

// The state names must match those GetReward plays, since these handlers finish the claim.
void AchievementItem::created() {
    if (auto* animator = gameObject().getComponent<engine::Animator>()) {
        animator->onStateEnd("NextAchievement", [this] { NextAchievement(); });
        animator->onStateEnd("CompleteAchievement", [this] { CompleteAchievement(); });
    }
}

void AchievementItem::started() {
    if (auto* button = engine::componentOf<engine::Button>(getBtn)) button->onClick([this] { GetReward(); });
    SetListSprite(complete, At(completeList, engine::isChinese(engine().language()) ? 0 : 1));
    if (ReadTextConfig::_instance)
        SetText(receiveTxt, ReadTextConfig::_instance->GetText("UI", "canReceive"));
}

// Repaints from the stored state each frame; the state itself is read again only in RefrshShow.
void AchievementItem::update(float) {
    RefrshBtnShow();
}

void AchievementItem::ScrollCellIndex(int idx) {
    engine::Log::info("idx:" + std::to_string(idx));
    const AchievementLayer* layer = AchievementLayer::_instance;
    // An index outside the list leaves the row as it was.
    if (!layer || idx < 0 || idx >= static_cast<int>(layer->itemList.size())) return;
    index = idx;
    // A copy, so the row's data does not change when its list slot is later pointed at another
    // entry.
    data = *layer->itemList[idx];
    id = data.ID;
    PlayState(gameObject().handle(), "AchievementIdle", 0);
    // Puts the moving content back at x 0, so a bound row does not start from a shifted position.
    if (engine::GameObject* content = moveGO.get()) {
        glm::vec3 at = content->transform().localPosition();
        at.x = 0;
        content->transform().setLocalPosition(at);
    }
    // -1 stands for no following achievement, and GetReward then plays the ending that removes the
    // row.
    nextId = ReadAchievementData::_instance ? ReadAchievementData::_instance->GetNextID(id) : -1;
    RefrshShow();
}

void AchievementItem::RefrshShow() {
    const bool chinese = engine::isChinese(engine().language());
    SetText(txt_name, chinese ? data.Name_tw : data.Name_en);
    SetSprite(icon, "TreasureBox_UI/Achievement/" + data.Icon);
    const auto* achievements = ReadAchievementManage::_instance;
    curNum = GetNumByID(id);
    targetNum = data.Count;
    // State 1 can be claimed and 2 is claimed; 0 is also used when there is no manager, which
    // leaves the button disabled.
    state = achievements ? achievements->CheckState(id) : 0;
    // Progress 3 of 10 fills 0.3 of the bar; a target of 0 gives an empty bar instead of a
    // division by zero.
    if (auto* fill = ImageOf(bar))
        fill->setFillAmount(targetNum != 0 ? static_cast<float>(curNum) / static_cast<float>(targetNum)
                                           : 0.0f);
    PlayState(gameObject().handle(), state == 1 ? "AchievementCanGet" : "New State", 1);

    const bool claimed = state == 2;
    if (auto* text = engine::componentOf<engine::Text>(txt_desc)) {
        if (const glm::vec4* colour = At(colorDescList, claimed ? 1 : 0)) text->color = *colour;
        const std::string progress =
            std::string("<color=") + (claimed ? "#8C8A8C" : "#5ABEAD") + "> ({0}/{1})</color>";
        // Formatted in two parts because {0} is the target in the description but the current
        // number in the progress text: 3 of 10 ends in "(3/10)".
        text->text = FormatText(chinese ? data.Info_tw : data.Info_en, {std::to_string(targetNum)}) +
                     FormatText(progress, {std::to_string(curNum), std::to_string(targetNum)});
    }
    // A chest's picture is named by its id, so Reward 5 uses "TreasureBox_UI/5". Other types index
    // the image list from 0: gold, 1, takes entry 0 and diamonds, 3, take entry 2.
    if (data.RewardType == kRewardChest) {
        SetSprite(Img_reward, "TreasureBox_UI/" + std::to_string(data.Reward));
    } else {
        SetListSprite(Img_reward, At(rewardImgList, data.RewardType - 1));
    }
    SetText(rewardNum, std::to_string(data.Reward));
    // Hidden for chests, where the number is an id and not an amount.
    SetShown(rewardNum, data.RewardType != kRewardChest);
    RefrshBtnShow();
}

// Applies the parts that depend on the state alone. It runs each frame through update, so it
// recomputes no progress.
void AchievementItem::RefrshBtnShow() {
    SetListSprite(bg, At(bgList, state));
    SetListSprite(iconBg, At(iconBgList, state));
    if (auto* button = engine::componentOf<engine::Button>(getBtn)) button->interactable = state == 1;
    SetShown(receiveGO, state == 1);
    const bool claimed = state == 2;
    SetShown(complete, claimed);
    const std::string* material = At(materialList, claimed ? 1 : 0);
    // The material is assigned only when it differs, which spares an unchanged row seven writes
    // per frame.
    for (const auto* handle : {&bg, &iconBg, &icon, &barBg, &bar, &rewardBg, &Img_reward})
        if (auto* image = ImageOf(*handle); image && material && image->material != *material)
            image->material = *material;
    // A claimed row shows an empty bar. This has to follow the fill set in RefrshShow, which calls
    // this method last.
    if (claimed)
        if (auto* fill = ImageOf(bar)) fill->setFillAmount(0);
}

int AchievementItem::GetNumByID(int achievementId) const {
    return ReadAchievementManage::_instance ? ReadAchievementManage::_instance->GetCurrentNum(achievementId)
                                            : 0;
}

void AchievementItem::GetReward() {
    if (UIManagerData::Instence) UIManagerData::Instence->ButtonAnimation(getBtn.get());
    engine::Log::info("领取奖励");
    // Only a claim that is recorded pays: a second press, or a press on a row not reached, grants nothing.
    if (!ReadAchievementManage::_instance || !ReadAchievementManage::_instance->Complete(id)) return;
    MusicManager::PlaySound("音乐音效/音效/按钮-标签切换");
    ShowReward();
    // Chosen by whether the chain goes on; the list itself changes only when this state ends.
    PlayState(gameObject().handle(), nextId == -1 ? "CompleteAchievement" : "NextAchievement", 0);
    if (AchievementLayer::_instance) AchievementLayer::_instance->SetScrolling(false);
    // Reads the state again after the claim, so the row shows as claimed and its button is
    // disabled while the animation plays.
    RefrshShow();
}

// Pays by reward type. The player and the layer are tested separately, so currency is still added
// when no layer is there to play the effect; an unknown type pays nothing.
void AchievementItem::ShowReward() {
    MusicManager::PlaySound("音乐音效/音效/按钮-2");
    PlayerDataManager* player = PlayerDataManager::_instance;
    AchievementLayer* layer = AchievementLayer::_instance;
    switch (data.RewardType) {
        case kRewardGold:
            if (player) player->ChangeGold(data.Reward);
            if (layer) layer->PlayGetReceiveAnm(2);
            MusicManager::PlaySound("音乐音效/音效/获得金币");
            break;
        case kRewardChest:
            OpenCardChest();
            break;
        case kRewardDiamonds:
            if (player) player->ChangeDiamond(data.Reward);
            if (layer) layer->PlayGetReceiveAnm(1);
            MusicManager::PlaySound("音乐音效/音效/获得钻石");
            break;
        default:
            break;
    }
}

// Looks up the chest by data.Reward, draws its cards, grants them and then shows the deal. An id
// absent from the table is logged and no cards are drawn.
void AchievementItem::OpenCardChest() {
    const ChestDataStruct* chest =
        ReadChestData::_instance ? ReadChestData::_instance->GetDataByID(data.Reward) : nullptr;
    if (!chest) {
        engine::Log::error("achievement " + std::to_string(id) + ": chest " + std::to_string(data.Reward) +
                           " is not in the chest table");
        return;
    }
    if (HandBookManager::_instance)
        PlayState(HandBookManager::_instance->gameObject().handle(), "OpenChest", 1);
    // Drawn once and used for both the grant and the display, so the player sees exactly the cards
    // received. The grant comes first and does not depend on the OpenBox being present.
    const std::vector<int> cards = chest->GetRewards(false);
    GrantCardFragments(chest->Type, cards);
    const AchievementLayer* layer = AchievementLayer::_instance;
    if (auto* deal = layer ? engine::componentOf<OpenBox>(layer->CarPlane) : nullptr) {
        // Set before Deal, so the flag is already in place when dealing starts.
        deal->isHandBook = true;
        deal->Deal(cards, chest->Type, data.Reward);
    }
}

// Second half of a claim with a successor: hands the claimed entry to the layer, then turns this
// row into the next achievement. In a chain 11, 12, 13, a row at 11 becomes 12 with nextId 13; at
// 13 nextId is -1, and the next claim ends in CompleteAchievement.
void AchievementItem::NextAchievement() {
    AchievementLayer* layer = AchievementLayer::_instance;
    const auto* table = ReadAchievementData::_instance;
    const AchievementDataStruct* next = table ? table->GetData(nextId) : nullptr;
    if (!layer || !next) return;
    // Fetched before id is overwritten, as the layer needs the entry that was just claimed.
    const AchievementDataStruct* claimed = table->GetData(id);
    layer->AddElement(claimed);
    id = nextId;
    data = *next;
    // The list slot is updated too, so binding this index again shows the new achievement and not
    // the claimed one.
    if (index < static_cast<int>(layer->itemList.size())) layer->itemList[index] = next;
    nextId = table->GetNextID(id);
    RefrshShow();
    layer->SetScrolling(true);
}

// Second half of a claim that ends its chain: the entry goes to the layer, its slot leaves the
// list and the row's object is destroyed. The order matters, since the lookup needs id before it
// is reset to -1, and destroying comes after the last use of the row's members.
void AchievementItem::CompleteAchievement() {
    AchievementLayer* layer = AchievementLayer::_instance;
    const auto* table = ReadAchievementData::_instance;
    if (!layer || !table) return;
    layer->AddElement(table->GetData(id));
    id = -1;
    layer->DeleteElement(index);
    layer->SetScrolling(true);
    gameObject().destroy();
}
