#pragma once

#include <vector>

#include "engine/core/Component.h"

struct AchievementDataStruct;

// The handbook's achievement page: the player's current achievements, then the claimed ones.
class AchievementLayer : public engine::Component {
public:
    std::vector<const AchievementDataStruct*> ShowList;
    int cellCount = 0;  // the cells of the scrolling list

    void ShowLayer();
};
