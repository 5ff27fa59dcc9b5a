#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class AutomaticMissileView;
class UnlockDF_28Controller;
struct DFDataStruct;

// The battle's side list of the equipped airship kinds: one item per kind with its launcher's progress, a
// toggle that slides the list in and out, and the number of kinds. It launches nothing. Shown during the
// shield and conquest stages; the toggle image's alpha is its state (1 shown, 0.5 hidden).
class AutomaticMissile : public engine::Component {
public:
    static AutomaticMissile* _instence;

    static constexpr float kShownTop = 770;   // the shown panel's local y with no item
    static constexpr float kItemHeight = 56;  // each item moves it this much further down
    static constexpr float kHiddenY = 860;
    static constexpr float kSlideStep = 20;     // local units a slide step moves
    static constexpr double kStepTime = 0.016;  // seconds between the steps of the refresh and the slides
    static constexpr double kShowListDelay = 1.0;
    static constexpr int kCountLayer = 7;  // of the main canvas's animator: "AutoRocketNumber"

    engine::ObjectHandle automaticMissile;           // the item template: the first item
    std::vector<AutomaticMissileView*> missileList;  // the items in display order, the template first
    engine::ObjectHandle onButton;                   // Button and Image: the toggle
    engine::ObjectHandle listGO;                     // the whole list
    engine::ObjectHandle listParent;                 // the panel that slides
    engine::ObjectHandle backGround;                 // slides with the panel
    engine::ObjectHandle number;                     // Text: the number of equipped kinds
    bool isShow = false;                             // a scene setting: the list never slides in by itself

    ~AutomaticMissile() override;
    void created() override;
    void started() override;

    // The stage display: true in the shield and conquest stages.
    void SetShow(bool show);
    // The first fighting stage of a fight: the list stands hidden and slides in a second later.
    void ShowListInvoke();
    void ShowList();
    void SetButtonActive(bool isActive);
    // After an equip change: a shown list stands at once where the new number puts it.
    void RefrshShowState();
    void ShowAllEquipAni();
    void HideAllMissile();
    void OnButton();
    // Leaves only the template item; the next refresh rebuilds the others.
    void GuideDesTrotyAllMissile();
    void SetData();

    // The panel's local y when shown with n kinds.
    static float ShownY(size_t n) { return kShownTop - kItemHeight * static_cast<float>(n); }
    bool Shown() const;
    float PanelY() const;

private:
    engine::Routine RefreshRoutine();
    // Slides the panel to the shown or hidden position, moving toward the target from wherever it is.
    engine::Routine SetListState(bool show);
    void StartSlide(bool show);
    void SetToggleAlpha(float alpha);
    void SetToggleShown(bool shown);
    void PlacePanel(float y);
    void MovePanel(float dy);
    // Fills equipped_ and gives its size.
    size_t EquippedCount();
    // SetData with equipped_ just filled, `n` long.
    void ShowData(size_t n);
    void AddItemsUpTo(size_t count);

    // The row of each item's record, found once per record and level.
    struct ItemRow {
        const UnlockDF_28Controller* record = nullptr;
        int level = 0;
        const DFDataStruct* row = nullptr;
    };
    const DFDataStruct* RowOf(size_t item, const UnlockDF_28Controller& record);

    engine::Button* toggleButton_ = nullptr;
    engine::Image* toggleImage_ = nullptr;
    engine::Text* numberText_ = nullptr;
    std::vector<UnlockDF_28Controller*> equipped_;  // reused by every refresh
    std::vector<ItemRow> rows_;
    size_t lastMissileNumber = 0;
    engine::RoutineId refresh_ = 0;
    engine::RoutineId slide_ = 0;
};
