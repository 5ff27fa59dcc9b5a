#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

struct AchievementDataStruct;

// The handbook's achievement page: a recycling list of the player's current achievements, one per type,
// followed by the claimed ones; a claim pays gold, diamonds or a card chest shown on the page's own
// card-opening screen.
class AchievementLayer : public engine::Component {
public:
    static AchievementLayer* _instance;

    engine::ObjectHandle listView;                       // engine::ListView of AchievementItem rows
    engine::ObjectHandle CarPlane;                       // the page's card-opening screen (OpenBox)
    engine::ObjectHandle anmParent;                      // the flying coins (Image children)
    std::string sp_gold, sp_demond;                      // their pictures
    engine::ObjectHandle animator;                       // the page's Animator
    std::vector<const AchievementDataStruct*> itemList;  // the list's entries

    ~AchievementLayer() override;
    void created() override;

    void ShowLayer();
    // The coin flight of a claim: diamond pictures for type 1, gold otherwise.
    void PlayGetReceiveAnm(int type);
    void HideAnmParent();
    void AddElement(const AchievementDataStruct* data);
    void DeleteElement(int index);
    // The page's close control.
    void OnClose();
    // Switches the list's vertical scrolling.
    void SetScrolling(bool on);
};
