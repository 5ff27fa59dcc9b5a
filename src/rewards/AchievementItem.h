#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "data/ReadAchievementData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// One row of the achievement page: an achievement with its progress, its reward and the claim button;
// after a claim it slides on to the next achievement of its type, or leaves the list after the last.
class AchievementItem : public engine::Component {
public:
    int index = 0;    // the list entry shown
    int id = 0;       // the achievement shown
    int nextId = -1;  // the next of its type; -1 after the last
    int state = 0;    // 0 in progress, 1 claimable, 2 claimed
    AchievementDataStruct data;
    int curNum = 0;
    int targetNum = 0;

    engine::ObjectHandle moveGO;                                              // the sliding content
    engine::ObjectHandle bg, iconBg, icon, barBg, bar, rewardBg, Img_reward;  // Image
    std::vector<std::string> bgList, iconBgList;                              // by state
    std::vector<std::string> rewardImgList;                                   // by reward type - 1
    std::vector<std::string> materialList;                                    // [0] normal, [1] claimed
    std::vector<glm::vec4> colorDescList;                                     // [0] open, [1] claimed
    std::vector<std::string> completeList;       // the claimed stamp: [0] Chinese, [1] other languages
    engine::ObjectHandle complete;               // Image: the claimed stamp
    engine::ObjectHandle receiveGO, receiveTxt;  // the claimable marker and its Text
    engine::ObjectHandle getBtn;                 // Button: claim
    engine::ObjectHandle txt_name, txt_desc, rewardNum;  // Text

    void created() override;
    void started() override;
    void update(float deltaTime) override;

    // Binds the row to list entry idx.
    void ScrollCellIndex(int idx);
    void RefrshShow();
    void RefrshBtnShow();
    int GetNumByID(int achievementId) const;
    // The claim button: records the claim and pays it; a claim that records nothing pays nothing.
    void GetReward();
    // The ends of the claim animations.
    void NextAchievement();
    void CompleteAchievement();

private:
    void ShowReward();
    void OpenCardChest();
};
