#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The handbook screen's page switcher: the scene page, the info page, the achievement page and the 3D
// model view, with the main window's flags while the screen is open.
class HUDController;

class HandBookManager : public engine::Component {
public:
    static HandBookManager* _instance;

    engine::ObjectHandle modelGO;
    engine::ObjectHandle sceneGO;
    engine::ObjectHandle infoGO;
    engine::ObjectHandle achievementGO;        // holds the AchievementLayer
    engine::ObjectHandle achievementRedPoint;  // shown while an achievement can be claimed
    engine::ObjectHandle MainCavanse;          // the main screen's canvas object
    std::vector<HUDController*> HUDList;       // the screen's text panels

    ~HandBookManager() override;
    void created() override;
    void update(float deltaTime) override;

    void ShowHandbook();
    void ShowInfo(int type);
    void ShowAchievementLayer();
    void CloseAchievementLayer();
    void ShowModel();
    void CloseInfo();
    void OnClose();
    void ShowHUD();
    void ClearHUD();

private:
    void SetMainCanvas(bool enabled);
    void PlayState(const char* state);
};
