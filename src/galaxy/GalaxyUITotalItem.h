#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class GalaxyUIItem;

// One galaxy of the conquest map: its planet items under `ItemParent` and their link lines under
// `lineParent`, drawn into every planet reached or in reach, and the new links a victory opens.
class GalaxyUITotalItem : public engine::Component {
public:
    // Planets passed below which galaxy 1 shows only the links into its first planets.
    static constexpr int kEarlyPassedCount = 4;
    static constexpr int kEarlyLastPlanet = 1004;

    int galaxyID = 0;
    engine::ObjectHandle ItemParent;
    engine::ObjectHandle lineParent;
    std::vector<GalaxyUIItem*> itemList;  // children of ItemParent, in child order
    bool isInit = false;

    void InitPlanet();
    void SetLine();
    void InitLine();
    // Draws the links from the planet just conquered into each successor it brought in reach, one after
    // another; returns the time until the last is drawn (0 for none).
    float ShowNextPlanetsAni(int planetID);
    void HideOccupyEffect(int planetID);
    void SetAllLineShow(bool show);
    void HideAllLine(float time);
    void RunPath(bool isRun, bool passMove);
    void PauseRunPath(bool isPause);
    void FadeAllPlanet(float fade, float time);
    void RefreshAllPlanet();
    GalaxyUIItem* GetPlanetItem(int planetID) const;

private:
    void ClearLines();
    // A line into the item from each predecessor in this galaxy that has an item here.
    void LinesInto(const GalaxyUIItem& item);
    engine::GameObject* NewLine();
};
