#include "rewards/AchievementWindow.h"

#include <algorithm>

AchievementWindow* AchievementWindow::_instace = nullptr;

AchievementWindow::~AchievementWindow() {
    if (_instace == this) _instace = nullptr;
}

void AchievementWindow::created() {
    _instace = this;
}

void AchievementWindow::ShowWindow(const std::vector<int>& list) {
    for (const int id : list)
        if (std::ranges::find(ShowList, id) == ShowList.end()) ShowList.push_back(id);
}
