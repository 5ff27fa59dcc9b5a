#pragma once

#include <vector>

#include "engine/core/Component.h"

// The main screen's achievement toast: queues the achievements just reached and shows them one at a time.
class AchievementWindow : public engine::Component {
public:
    static AchievementWindow* _instace;

    std::vector<int> ShowList;  // queued achievement ids, in order of first appearance

    ~AchievementWindow() override;
    void created() override;

    // Adds the ids that are not queued yet.
    void ShowWindow(const std::vector<int>& list);
};
