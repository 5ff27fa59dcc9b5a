#include "rewards/AchievementLayer.h"

#include "state/ReadAchievementManage.h"

void AchievementLayer::ShowLayer() {
    ShowList.clear();
    if (const auto* achievements = ReadAchievementManage::_instance) {
        ShowList = achievements->GetCurrentAchievementList();
        const auto claimed = achievements->GetCompleteAchievementList();
        ShowList.insert(ShowList.end(), claimed.begin(), claimed.end());
    }
    cellCount = static_cast<int>(ShowList.size());
}
