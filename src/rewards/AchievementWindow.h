#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The main screen's achievement toast: queues the achievements just reached and announces them one at a
// time during a fight's shield, soldier and conquest stages while the main screen is on top; a tap opens
// the achievement page.
class AchievementWindow : public engine::Component {
public:
    static AchievementWindow* _instace;

    engine::ObjectHandle achievementI18n;  // Text: the caption
    engine::ObjectHandle achievementName;  // Text
    engine::ObjectHandle achievementIcon;  // Image
    std::vector<int> ShowList;             // queued achievement ids, in order of first appearance

    ~AchievementWindow() override;
    void created() override;
    void started() override;
    void update(float deltaTime) override;

    // Adds the ids that are not queued yet.
    void ShowWindow(const std::vector<int>& list);
    // The end of the toast's animation: the next id follows.
    void PlayFinish();
    void SetData(int id);
    // A tap on the toast, during a fight's later stages: opens the handbook on its achievement page.
    void GoToAchievementLayer();
};
