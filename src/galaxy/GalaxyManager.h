#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Tween.h"

class GalaxyLayout;
class GalaxyUIItem;
class GalaxyUITotalItem;

// The conquest map's hub: builds one root per galaxy of the planet table, its planets placed by the galaxy
// layout, shows one galaxy at a time, forwards operations to the roots by galaxy id and plays the
// occupation of a fully conquered galaxy.
class GalaxyManager : public engine::Component {
public:
    static GalaxyManager* _instance;
    // Occupation: the halo shows at 2 s, is full at 3 s, wide at 4 s and gone at 5.5 s.
    static constexpr float kOccupyTime = 5.5f;
    static constexpr float kHaloScale = 10.0f;

    std::vector<GalaxyUITotalItem*> galaxyList;
    int curGalaxyID = 0;
    bool isInit = false;

    ~GalaxyManager() override;
    void created() override;
    void started() override;

    void InitData();
    void ShowGalaxy(int galaxyID, int planetID);
    void ResetPosBasePlanet(int planetId);
    void RefreshAllPlanet();
    void SetAllLineShow(bool isShow);
    GalaxyUIItem* GetPlanetGO(int id) const;
    GalaxyUITotalItem* GetGalaxy(int galaxyID) const;
    void HideOccupyEffect(int planetID);
    // The new links of a victory; the time until the last is drawn.
    float ShowNextPlanetAni(int planetID);
    void SetLineState(int galaxyID, bool enable);
    void HideAllLine(int galaxyID, float time);
    void RunPath(int galaxyID, bool isRun, bool passMove);
    void PauseRunPath(int galaxyID, bool isPause);
    void FadeAllPlanet(float fade, float time);
    void SetAllBgEnable(bool enable);
    void OccupyGalaxy(int galaxyID, bool isShowAni);

private:
    GalaxyUITotalItem& BuildGalaxy(int galaxyID, engine::GameObject& content, const GalaxyLayout& layout);
    GalaxyUITotalItem* GalaxyOf(int planetID) const;
    engine::Sequence occupy_;
};
